/*
 * Writes hand goals into the animator during its IK pass. Start caches the animator, and
 * OnAnimatorIK then either clears the weights or has Hold pin each hand to its target.
 */
#include "game/player/HumanIk.h"

#include "engine/scene/GameObject.h"

namespace Tolvane {
namespace {

using Goal = engine::AvatarIKGoal;

void Hold(engine::Animator& a, Goal goal, const engine::Transform& target, const engine::Vector3& offset) {
    a.SetIKPositionWeight(goal, 1.f);
    a.SetIKRotationWeight(goal, 1.f);
    a.SetIKPosition(goal, target.position());
    // The offset is multiplied on the right so that it turns about the target's own axes; the
    // reverse order would turn it about the outer axes.
    a.SetIKRotation(goal, target.rotation() * engine::Quat::Euler(offset));
}

}  // namespace

void HumanIk::Start() { animator = GetComponent<engine::Animator>(); }

void HumanIk::OnAnimatorIK(int) {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (!ikActive) {
        for (const Goal goal : {Goal::RightHand, Goal::LeftHand}) {
            a->SetIKPositionWeight(goal, 0.f);
            a->SetIKRotationWeight(goal, 0.f);
        }
        a->SetLookAtWeight(0.f);
        return;
    }
    const engine::Transform* right = rightHandTarget.get();
    // The right hand leads: without its target the pass writes nothing, and the left hand is not
    // placed even if it has one.
    if (!right) return;
    Hold(*a, Goal::RightHand, *right, rightRotationOffset);
    // The left target is optional; without it the left hand's goal and weights are not written
    // here.
    if (const engine::Transform* left = leftHandTarget.get())
        Hold(*a, Goal::LeftHand, *left, leftRotationOffset);
}

}  // namespace Tolvane
