/*
 * Registers the animation module's types under their class names; RegisterEngineTypes calls it
 * along with the other modules' functions.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PositionConstraint.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<AnimatorController>("AnimatorController");
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<PositionConstraint>("PositionConstraint");
    TypeRegistry::Register<RotationConstraint>("RotationConstraint");
}

}  // namespace engine
