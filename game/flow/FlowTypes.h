#pragma once

namespace Tolvane {

/// Registers the flow's types (the core and application controllers, analytics).
void RegisterFlowTypes();

}  // namespace Tolvane
