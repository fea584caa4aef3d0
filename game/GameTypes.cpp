#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/level/LevelTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/powers/PowerTypes.h"
#include "game/progression/ProgressionTypes.h"

namespace Tolvane {

// Each folder registers its own types, from the game's base upwards.
void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterProgressionTypes();
    RegisterLevelTypes();
    RegisterEnemyTypes();
    RegisterPlayerTypes();
    RegisterPowerTypes();
    RegisterFlowTypes();
}

}  // namespace Tolvane
