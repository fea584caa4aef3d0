#pragma once
// Places the character's hands on its weapons by inverse kinematics while `ikActive` (switched by the
// weapon handlers: on in the aiming pose, off while the weapon follows the arm). The animator on the same
// object calls it in its IK pass every frame: with IK on and a right-hand target, each hand is pulled
// fully onto its target (a node on or at the weapon), turned as the target is and then by its rotation
// offset (Euler degrees in the target's frame); with IK off every weight is 0, so the hands go back to
// their animated pose. On the primitive characters the hands are marker spheres that the pass moves.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorIKListener.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Tolvane {

class HumanIk final : public engine::Behaviour, public engine::AnimatorIKListener {
public:
    using Bases = engine::BasesOf<HumanIk, engine::Behaviour, engine::AnimatorIKListener>;

    /// Found on the same object before the first frame.
    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    engine::Ref<engine::Transform> rightHandTarget;
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Vector3 rightRotationOffset{0.f};
    engine::Vector3 leftRotationOffset{0.f};

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("ikActive", ikActive);
        v("rightHandTarget", rightHandTarget);
        v("leftHandTarget", leftHandTarget);
        v("rightRotationOffset", rightRotationOffset);
        v("leftRotationOffset", leftRotationOffset);
    }

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace Tolvane
