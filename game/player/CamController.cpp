/*
 * Setup binds the rig to a character, resets its follow state and subscribes to the character's
 * special attacks. From then on LateUpdate moves the root, while the reaction methods only set
 * animator parameters. Won is the exception, as it also changes the smoothing target that
 * LateUpdate works towards.
 */
#include "game/player/CamController.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"

namespace Tolvane {

void CamController::Setup(Player* player) {
    target = player;
    engine::Animator* a = anim.get();
    if (a) a->SetTrigger("Reset");
    if (a) {
        engine::AnimatorController* own = player ? player->overrideCameraAnimationController.get() : nullptr;
        a->runtimeAnimatorController = own ? own : defaultController.get();
    }
    if (player) transform()->SetPosition(player->transform()->position());
    // Speed left over from the previous target would otherwise pull the rig off the character
    // right after the snap.
    posVelocity = engine::Vec3::zero;
    if (SpecialAttackHandler* attack = player ? player->specialAttackController.get() : nullptr) {
        // The listener holds a reference and tests it before use, so an attack released after the
        // rig is destroyed does nothing.
        engine::Ref<CamController> self = this;
        attack->onSpecialAttack.AddListener([self](float ratio) {
            if (self) self->OnSpecialAttack(ratio);
        });
    }
    const engine::Camera* c = cam.get();
    if (c && c->depthTextureMode != engine::DepthTextureMode::None) {
        engine::Shader::EnableKeyword(kDepthPassKeyword);
    } else {
        engine::Shader::DisableKeyword(kDepthPassKeyword);
    }
    // Both values are restored, because an earlier win leaves the target at 0 and the follow would
    // stay rigid.
    smoothTimeRuntime = smoothTime;
    smoothTimeTarget = smoothTime;
}

void CamController::Trigger(const char* name) {
    if (engine::Animator* a = anim.get()) a->SetTrigger(name);
}

void CamController::OnSpecialAttack(float ratio) {
    engine::Animator* a = anim.get();
    if (!a) return;
    a->SetFloat("SpecialRatio", ratio);
    a->SetTrigger("SpecialAttack");
}

void CamController::Won() {
    // Without an animator the smoothing is left alone too, so the rig keeps its normal follow
    // after a win.
    if (!anim) return;
    Trigger("Won");
    smoothTimeTarget = 0.f;
}

void CamController::Died() { Trigger("Died"); }

void CamController::EnterGame() { Trigger("EnterGame"); }

void CamController::LateUpdate() {
    const Player* p = target.get();
    if (!p) return;
    const float dt = engine::Time::deltaTime();
    if (!engine::Mathf::Approximately(smoothTimeRuntime, smoothTimeTarget)) {
        // With a frame time of 0.016, a win takes the smoothing from 0.2 to 0.184 in the first
        // frame and to 0 in the thirteenth.
        smoothTimeRuntime = engine::Mathf::MoveTowards(smoothTimeRuntime, smoothTimeTarget, dt);
    }
    engine::Transform& rig = *transform();
    // The infinite limit leaves the follow speed uncapped, so the smoothing time alone sets how
    // far the rig trails.
    rig.SetPosition(engine::SmoothDamp(rig.position(), p->transform()->position(), posVelocity,
                                       smoothTimeRuntime, std::numeric_limits<float>::infinity(), dt));
}

}  // namespace Tolvane
