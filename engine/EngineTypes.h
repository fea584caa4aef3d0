#pragma once

namespace engine {

/// Registers the engine's content types (materials, rigid bodies and colliders, sound) with the type registry.
void RegisterEngineTypes();

}  // namespace engine
