/*
 * Polls the first touch once a frame and reports it to the current listener as at most one event.
 * Update tests touch-down, hold and release in that order, each returning early, and whatever
 * remains falls through to CancelInput. downValid_ links the frames of one touch: it is set only
 * by an accepted touch-down, and the hold and release cases require it.
 */
#include "game/player/InputController.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "game/core/CoreGame.h"
#include "game/player/IInputsListener.h"
#include "game/progression/AppSettings.h"
#include "toolkit/ui/UIUtils.h"

namespace Tolvane {

namespace {

constexpr float kMinDirectionLength = 0.00001f;

// Looked up again for each event, because the listener can change with the game state; null when
// there is no core or no listener.
IInputsListener* ListenerOf(const engine::Ref<CoreGame>& core) {
    const CoreGame* c = core.get();
    return c ? c->GetCurrentInputsListener() : nullptr;
}

}  // namespace

void InputController::Update() {
    using engine::TouchPhase;
    const bool hasTouch = engine::Input::touchCount() > 0;
    // Read even when there is no touch, so every case below checks hasTouch before relying on it.
    const engine::Touch touch = engine::Input::GetTouch(0);
    const float screenHeight = engine::Input::screenSize().y;

    if (hasTouch && touch.phase == TouchPhase::Began &&
        !Pelk::Toolkit::UIUtils::IsInputBlocked(touch.position)) {
        downValid_ = true;
        refMouse_ = touch.position;
        lastMove_ = engine::Vector2(0.f);
        if (IInputsListener* listener = ListenerOf(core)) listener->InputDown();
        const AppSettings* settings = AppSettings::Instance();
        // Read at each touch-down, so a changed joystick setting takes effect with the next touch.
        // Without settings, follow mode is on.
        followFinger = !(settings && settings->JoystickEnabled());
        return;
    }
    if (downValid_ && hasTouch &&
        (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)) {
        const engine::Vector2 delta = touch.position - refMouse_;
        const float dist = glm::length(delta);
        const float follow = outsideDeadZoneRatio * screenHeight;
        const engine::Vector2 dir = dist > kMinDirectionLength ? delta / dist : engine::Vector2(0.f);
        // Drags the reference along the line to the finger. On a screen 1000 high with ratio 0.12,
        // a finger 200 away pulls it 80 closer, leaving a lag of 120. The ratio below still uses
        // the distance from before this shift.
        if (dist > follow && followFinger) refMouse_ = touch.position - dir * follow;
        const float dead = deadZoneRatio * screenHeight;
        // A full-deflection radius not beyond the dead zone is an authoring fault: the stick is then all or
        // nothing rather than a division by zero.
        const float span = maxScreenRatio * screenHeight - dead;
        // With height 1000 and the default ratios, the dead zone is 20 and the span 80: a distance
        // of 60 gives 0.5, and 100 or more gives 1.
        const float ratio =
            span > 0.f ? engine::Mathf::Clamp01((dist - dead) / span) : (dist > dead ? 1.f : 0.f);
        lastMove_ = dir * ratio;
        if (IInputsListener* listener = ListenerOf(core))
            listener->InputMove({lastMove_.x, lastMove_.y, 0.f}, ratio);
        return;
    }
    if (downValid_ && hasTouch && touch.phase == TouchPhase::Ended) {
        downValid_ = false;
        if (IInputsListener* listener = ListenerOf(core)) listener->InputUp();
        return;
    }
    // Reached on every idle frame, so listeners must accept repeated InputCancel calls.
    CancelInput();
}

void InputController::OnApplicationPause(bool /*paused*/) { CancelInput(); }

void InputController::OnApplicationFocus(bool /*focused*/) { CancelInput(); }

void InputController::CancelInput() {
    downValid_ = false;
    if (IInputsListener* listener = ListenerOf(core)) listener->InputCancel();
}

}  // namespace Tolvane
