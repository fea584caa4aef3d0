#pragma once

namespace engine {

/// Registers the engine's content types (materials, rigid bodies and colliders, UI, animation, sound) with
/// the type registry.
void RegisterEngineTypes();

}  // namespace engine
