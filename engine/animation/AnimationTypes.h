#pragma once

namespace engine {

/// Registers the animation content types (controllers, animators and constraints).
void RegisterAnimationTypes();

}  // namespace engine
