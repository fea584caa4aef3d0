/*
 * Adds two definition types and three controllers to the engine's type registry, in a single
 * function that keeps no state of its own.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/MetaDef.h"
#include "game/enemies/AI.h"
#include "game/flow/AnalyticsController.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/level/EndGameReward.h"
#include "game/level/FinalCopter.h"
#include "game/level/GroundTemplate.h"
#include "game/level/Section.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"
#include "game/player/CamController.h"
#include "game/player/Player.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupsController.h"
#include "game/powers/WeaponBox.h"
#include "game/progression/BuffDef.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinDef.h"
#include "game/progression/SpecialAttackDef.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

void RegisterFlowTypes() {
    using engine::TypeRegistry;
    // The registered name is a literal separate from the template argument, so renaming a class in
    // code leaves its registered string as it was. Code that finds a type by that string notices a
    // change only when the literal itself is edited.
    TypeRegistry::Register<MetaDef>("MetaDef");
    TypeRegistry::Register<CoreDef>("CoreDef");
    TypeRegistry::Register<AnalyticsController>("AnalyticsController");
    TypeRegistry::Register<AppController>("AppController");
    TypeRegistry::Register<CoreController>("CoreController");
}

}  // namespace Tolvane
