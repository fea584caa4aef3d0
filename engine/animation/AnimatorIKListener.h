#pragma once
// Implemented by components that place a humanoid's hands or head by inverse kinematics. An Animator
// whose controller has layers with `iKPass` calls OnAnimatorIK(layerIndex) on every such component of
// its own object, once per IK layer and frame, after it has written the animated pose; the component sets
// the frame's goals through the Animator (SetIKPosition, SetIKPositionWeight, SetLookAtWeight, ...). A
// listener lists the interface among its bases:
//   using Bases = engine::BasesOf<HumanIk, engine::Behaviour, engine::AnimatorIKListener>;
#include "engine/core/BasesOf.h"

namespace engine {

class AnimatorIKListener {
public:
    using Bases = BasesOf<AnimatorIKListener>;

    virtual ~AnimatorIKListener() = default;

    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace engine
