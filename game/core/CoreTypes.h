#pragma once

namespace Tolvane {

/// Registers the game base's definition types (the core and meta definitions, the enemies' looks) and the
/// definition provider.
void RegisterCoreTypes();

}  // namespace Tolvane
