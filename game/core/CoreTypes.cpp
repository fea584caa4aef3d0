/*
 * Enters AIDef and CoreDefProvider in the engine's type registry, each under a string equal to its
 * class name.
 */
#include "game/core/CoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDefProvider.h"

namespace Tolvane {

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AIDef>("AIDef");
    TypeRegistry::Register<CoreDefProvider>("CoreDefProvider");
}

}  // namespace Tolvane
