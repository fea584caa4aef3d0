#pragma once

namespace app {

/// Registers the demo scene's component types with the engine's type registry.
void RegisterDemoTypes();

}  // namespace app
