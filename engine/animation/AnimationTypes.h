#pragma once

namespace engine {

/// Registers the animation content types (controllers and animators).
void RegisterAnimationTypes();

}  // namespace engine
