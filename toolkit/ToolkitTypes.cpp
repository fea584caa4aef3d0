#include "toolkit/ToolkitTypes.h"

#include "engine/core/TypeRegistry.h"

namespace Pelk::Toolkit {

void RegisterToolkitTypes() {}

}  // namespace Pelk::Toolkit
