/*
 * Folds pointer, stick and application events into one finger and reports it frame by frame. The
 * pointer and stick methods store their input and let Refresh derive the finger from it; ReadFrame
 * then turns that state into at most one phase per call. What does not fit into one frame waits in
 * the pending flags for the next.
 */
#include "engine/input/TouchInput.h"

#include <glm/geometric.hpp>

namespace engine {

void TouchInput::PointerDown(const Vector2& position) {
    pointerDown_ = true;
    pointer_ = position;
    Refresh();
}

void TouchInput::PointerMove(const Vector2& position) {
    pointer_ = position;
    Refresh();
}

void TouchInput::PointerUp() {
    pointerDown_ = false;
    Refresh();
}

void TouchInput::SetStick(const Vector2& direction) {
    const float len = glm::length(direction);
    // Only longer vectors are cut: (3, 4) becomes (0.6, 0.8), while (0.5, 0) stays a half
    // deflection.
    stick_ = len > 1.f ? direction / len : direction;
    Refresh();
}

void TouchInput::CancelTouch() {
    if (!fingerDown_ && !reported_ && !beganPending_) return;
    // Canceled is owed only for a touch that was already reported; a Began still waiting is
    // dropped without a trace.
    cancelPending_ = reported_;
    beganPending_ = false;
    fingerDown_ = false;
    suppressed_ = pointerDown_ || stick_ != Vector2(0.f);
}

void TouchInput::SetPaused(bool paused) {
    appEvents_ |= paused ? InputFrame::APP_PAUSED : InputFrame::APP_RESUMED;
    if (paused) CancelTouch();
}

void TouchInput::SetFocused(bool focused) {
    appEvents_ |= focused ? InputFrame::APP_FOCUS_GAINED : InputFrame::APP_FOCUS_LOST;
    if (!focused) CancelTouch();
}

void TouchInput::Refresh() {
    const bool stickHeld = stick_ != Vector2(0.f);
    if (suppressed_) {
        if (pointerDown_ || stickHeld) return;
        suppressed_ = false;
    }
    const bool down = pointerDown_ || stickHeld;
    if (down) {
        // Full right on a 720 x 1280 screen puts the finger at x = 360 + 0.15 * 1280 = 552, y =
        // 640.
        finger_ = pointerDown_ ? pointer_ : screen_ * 0.5f + stick_ * (virtualFingerRadius * screen_.y);
    }
    if (down && !fingerDown_) {
        beganPending_ = true;
        beganAt_ = pointerDown_ ? finger_ : screen_ * 0.5f;
    }
    fingerDown_ = down;
}

void TouchInput::ReadFrame(InputFrame& frame) {
    frame.screenSize = screen_;
    frame.appEvents = appEvents_;
    appEvents_ = 0;
    frame.hasTouch = true;
    if (cancelPending_) {
        cancelPending_ = false;
        reported_ = false;
        frame.touch = {lastReported_, TouchPhase::Canceled};
        return;
    }
    if (reported_) {
        // A lift and a new press since the last frame land here too: Ended goes out now, and
        // beganPending_ stays set for the next call.
        if (!fingerDown_ || beganPending_) {
            reported_ = false;
            frame.touch = {lastReported_, TouchPhase::Ended};
            return;
        }
        frame.touch = {finger_, finger_ != lastReported_ ? TouchPhase::Moved : TouchPhase::Stationary};
        lastReported_ = finger_;
        return;
    }
    if (beganPending_) {
        beganPending_ = false;
        reported_ = true;
        // A pointer begins where it is now; the stick's finger begins at the centre and moves out on the
        // next frame, so a relative stick takes the centre as its reference.
        lastReported_ = fingerDown_ && pointerDown_ ? finger_ : beganAt_;
        frame.touch = {lastReported_, TouchPhase::Began};
        return;
    }
    frame.hasTouch = false;
    frame.touch = {};
}

}  // namespace engine
