/*
 * Ties each enemy behaviour class to the text name under which the type registry holds it. One
 * call registers them all, and it has to run before any of these types is looked up by name.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AICharge.h"
#include "game/enemies/AIHitFlash.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AIMaterialsProvider.h"
#include "game/enemies/AISplitOnDeath.h"
#include "game/enemies/AITrail.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/AiSpawner.h"
#include "game/enemies/BossSpawnAI.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/DamagesZone.h"
#include "game/enemies/DrowningWater.h"
#include "game/enemies/FreezeAI.h"
#include "game/enemies/MaterialMatchAI.h"
#include "game/enemies/SlowDownAI.h"

namespace Tolvane {

// A further behaviour needs its header included above and a line of its own here. No line uses the
// result of another.
void RegisterEnemyTypes() {
    using engine::TypeRegistry;
    // The name is a plain string, separate from the class: renaming the class leaves the
    // registered name as it was.
    TypeRegistry::Register<AiSpawner>("AiSpawner");
    TypeRegistry::Register<DrowningWater>("DrowningWater");
    TypeRegistry::Register<AI>("AI");
    TypeRegistry::Register<AICharge>("AICharge");
    TypeRegistry::Register<AIHitFlash>("AIHitFlash");
    TypeRegistry::Register<AIManager>("AIManager");
    TypeRegistry::Register<AIMaterialsProvider>("AIMaterialsProvider");
    TypeRegistry::Register<AISplitOnDeath>("AISplitOnDeath");
    TypeRegistry::Register<AITrail>("AITrail");
    TypeRegistry::Register<AIVisualHP>("AIVisualHP");
    TypeRegistry::Register<BossSpawnAI>("BossSpawnAI");
    // Derives straight from engine::Behaviour, unlike AiSpawner, yet registers the same way.
    TypeRegistry::Register<Damageable>("Damageable");
    TypeRegistry::Register<DamagesZone>("DamagesZone");
    TypeRegistry::Register<MaterialMatchAI>("MaterialMatchAI");
    TypeRegistry::Register<FreezeAI>("FreezeAI");
    TypeRegistry::Register<SlowDownAI>("SlowDownAI");
}

}  // namespace Tolvane
