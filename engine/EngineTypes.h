#pragma once

namespace engine {

/// Registers the engine's content types (materials, ...) with the type registry.
void RegisterEngineTypes();

}  // namespace engine
