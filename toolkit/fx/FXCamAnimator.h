#pragma once
// On the main camera: plays the camera animations that effects ask for (FX::cameraTrigger), such as a
// short shake at an explosion, on an animator of its own so that they add to the camera rig's framing.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class FXCamAnimator final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    /// Sets `trigger` on the animator (nothing without one).
    void Trigger(std::string_view trigger) {
        if (engine::Animator* a = animator.get()) a->SetTrigger(trigger);
    }
};

}  // namespace Pelk::Toolkit
