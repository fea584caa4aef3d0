#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/progression/TamsilABCohortProvider.h"

namespace Tolvane {

void RegisterGameTypes() {
    engine::TypeRegistry::Register<TamsilABCohortProvider>("TamsilABCohortProvider");
}

}  // namespace Tolvane
