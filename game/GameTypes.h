#pragma once

namespace Tolvane {

/// Registers the game's component and definition types with the engine's type registry.
void RegisterGameTypes();

}  // namespace Tolvane
