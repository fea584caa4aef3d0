#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"

namespace Tolvane {

void RegisterGameTypes() {}

}  // namespace Tolvane
