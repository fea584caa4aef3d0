#pragma once
// The camera rig of the game scene. Its root follows the character with the usual smooth-damp spring;
// the framing (height, angle, zoom, shakes) is animated on the rig's children by an animator whose
// controller reacts to the triggers "Reset" (level set-up), "EnterGame" (play starts or starts again
// after a revive), "SpecialAttack" (after the float "SpecialRatio" is set to the charge of the released
// wave), "Won" and "Died". A character may bring its own controller
// (Player::overrideCameraAnimationController); otherwise the rig runs `defaultController`.
//
// After every frame's updates (the character has moved), with a target: `smoothTimeRuntime` moves towards
// `smoothTimeTarget` by at most the frame time, then the root is damped towards the character with it. A
// win sets the target time to 0, so within 0.2 s the rig sticks to the character. A rig without an
// animator follows all the same and ignores the reactions.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "game/player/Player.h"

namespace Tolvane {

class CamController final : public engine::Behaviour {
public:
    static constexpr const char* kDepthPassKeyword = "DEPTH_PASS";

    /// Follow smoothing, seconds.
    float smoothTime = 0.2f;
    /// The smoothing in use, and the value it moves towards.
    float smoothTimeRuntime = 0.2f;
    float smoothTimeTarget = 0.2f;
    /// The game camera (others read its background colour and field of view).
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::AnimatorController> defaultController;
    engine::Ref<engine::Animator> anim;
    engine::Ref<Player> target;
    /// The spring's velocity.
    engine::Vector3 posVelocity{0.f};

    template <class V>
    void Fields(V& v) {
        v("smoothTime", smoothTime);
        v("smoothTimeRuntime", smoothTimeRuntime);
        v("smoothTimeTarget", smoothTimeTarget);
        v("cam", cam);
        v("defaultController", defaultController);
        v("anim", anim);
        v("target", target);
        v("posVelocity", posVelocity);
    }

    /// Level set-up: follows `player` from now on, snapped onto it, with the player's camera controller
    /// or the default one, listening to its special attacks; sets the global keyword "DEPTH_PASS" from the
    /// camera's depth texture mode.
    void Setup(Player* player);
    /// A special attack released with charge `ratio`: the shake, scaled by the controller.
    void OnSpecialAttack(float ratio);
    /// The level is won: the victory framing, and the follow tightens to none.
    void Won();
    void Died();
    void EnterGame();

    void LateUpdate() override;

private:
    void Trigger(const char* name);
};

}  // namespace Tolvane
