/*
 * Enters four progression types in the engine's type registry, each under a string that spells its
 * class name.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/progression/AppSettings.h"
#include "game/progression/SavedDataController.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/TamsilABCohortProvider.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

void RegisterProgressionTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TamsilABCohortProvider>("TamsilABCohortProvider");
    TypeRegistry::Register<SpecialAttackDef>("SpecialAttackDef");
    TypeRegistry::Register<AppSettings>("AppSettings");
    // Inside this namespace the unqualified name finds the game's controller over SavedData, not
    // the toolkit template of the same name.
    TypeRegistry::Register<SavedDataController>("SavedDataController");
}

}  // namespace Tolvane
