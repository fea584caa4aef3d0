/*
 * Moves between running, paused and counting down through flags that the system's callback, direct
 * calls and the per-frame update share. The paused flag stays set during the countdown, and the
 * update ends the countdown by calling Resumed.
 */
#include "toolkit/device/PauseController.h"

#include "engine/core/Time.h"

namespace Pelk::Toolkit {

void PauseController::StartGame() {
    started_ = true;
    paused_ = false;
    resuming_ = false;
}

void PauseController::StopGame() {
    started_ = false;
    paused_ = false;
    resuming_ = false;
}

void PauseController::OnApplicationPause(bool paused) {
    if (paused) {
        if (started_ && !paused_) Pause();
    } else if (started_ && paused_ && autoResume) {
        Resume();
    }
}

void PauseController::Pause() {
    if (!isActiveAndEnabled() || !started_) return;
    // A direct call during a countdown cancels it, so Update cannot resume the game behind the new
    // pause.
    resuming_ = false;
    onGamePaused.Invoke();
    // Set after the event, so listeners of onGamePaused still read Paused() as false.
    paused_ = true;
}

void PauseController::Resume() {
    if (resumingCountdown <= 0) {
        Resumed();
        return;
    }
    resuming_ = true;
    // Noted first, so that a listener showing the countdown reads it from the start.
    resumingTime_ = engine::Time::unscaledTime();
    onGameResuming.Invoke();
}

void PauseController::Resumed() {
    resuming_ = false;
    onGameResumed.Invoke();
    // Listeners of onGameResumed likewise still read Paused() as true.
    paused_ = false;
}

float PauseController::Elapsed() const { return engine::Time::unscaledTime() - resumingTime_; }

float PauseController::ResumingRemainingTime() const {
    const float elapsed = Elapsed();
    const auto countdown = static_cast<float>(resumingCountdown);
    // With a countdown of 3, 1.25 seconds elapsed leave 1.75; at 3.5 the result is held at 0
    // instead of going negative.
    return elapsed > countdown ? 0.f : countdown - elapsed;
}

void PauseController::Update() {
    if (resuming_ && Elapsed() > static_cast<float>(resumingCountdown)) Resumed();
}

}  // namespace Pelk::Toolkit
