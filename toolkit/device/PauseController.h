#pragma once
// Pauses the game when the system sends the application to the background, and resumes it after a
// countdown. It only tells its listeners (the game scales time or shows a countdown in them):
//   - StartGame / StopGame mark whether a game runs; only a running game pauses.
//   - The system's pause calls Pause() when started and not paused; its resume calls Resume() when
//     started, paused and `autoResume`.
//   - Resume() with a countdown of 0 or less resumes at once (Resumed); otherwise it raises
//     onGameResuming and Resumed follows once more than `resumingCountdown` unscaled seconds passed.
// The game never runs inside an authoring tool, so `pauseInEditor` (which let the tool's play mode
// pause) has no effect and is kept for the authored data.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class PauseController final : public engine::Behaviour {
public:
    bool pauseInEditor = false;
    /// Seconds.
    std::int32_t resumingCountdown = 3;
    bool autoResume = true;
    engine::Event<> onGamePaused;
    engine::Event<> onGameResuming;
    engine::Event<> onGameResumed;

    template <class V>
    void Fields(V& v) {
        v("pauseInEditor", pauseInEditor);
        v("resumingCountdown", resumingCountdown, engine::Range{0, 3600});
        v("autoResume", autoResume);
    }

    bool Started() const { return started_; }
    bool Paused() const { return paused_; }
    bool Resuming() const { return resuming_; }
    /// Unscaled time at which the countdown started.
    float resumingTime() const { return resumingTime_; }
    /// Seconds left in the countdown; 0 once it is over.
    float ResumingRemainingTime() const;

    void StartGame();
    void StopGame();
    /// Only while enabled and started: onGamePaused, then Paused.
    void Pause();
    void Resume();
    /// onGameResumed, then not paused.
    void Resumed();

    void OnApplicationPause(bool paused) override;
    void Update() override;

private:
    float Elapsed() const;

    bool started_ = false;
    bool paused_ = false;
    bool resuming_ = false;
    float resumingTime_ = 0.f;
};

}  // namespace Pelk::Toolkit
