/*
 * Takes a level round a loop of three phases: Warmup leaves it Waiting, Press starts it, and
 * BeginFrame finds its end by polling the core controller's state machine. After the pause
 * BeginFrame calls Warmup again. Until Attach has found a controller, these three return without
 * doing anything.
 */
#include "app/LevelLoop.h"

#include <fmt/format.h>

#include "app/DefaultLoadout.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/flow/CoreController.h"
#include "game/flow/MetaDef.h"

namespace app {

bool LevelLoop::Attach(engine::GameObject& scene) {
    core_ = scene.GetComponentInChildren<Tolvane::CoreController>();
    return static_cast<bool>(core_);
}

void LevelLoop::Warmup(std::int64_t levelIdx) {
    Tolvane::CoreController* core = core_.get();
    if (!core) return;
    level_ = levelIdx;
    if (const auto* meta = engine::Assets::Get<Tolvane::MetaDef>("defs/MetaDef")) {
        ApplyDefaultLoadout(*core, *meta, levelIdx);
    } else {
        engine::Log::Error("The content has no defs/MetaDef: the character gets no loadout");
    }
    core->Warmup(levelIdx, nullptr);
    phase_ = Phase::Waiting;
    // Press acts only in the Waiting phase, so the phase is set before this call.
    if (autoStart) Press();
}

void LevelLoop::Press() {
    Tolvane::CoreController* core = core_.get();
    if (!core || phase_ != Phase::Waiting) return;
    core->Go();
    phase_ = Phase::Playing;
}

void LevelLoop::BeginFrame() {
    Tolvane::CoreController* core = core_.get();
    if (!core) return;
    // Unscaled time keeps the pause the same length whatever the game's time scale is.
    const double now = engine::Time::unscaledTimeAsDouble();
    if (phase_ == Phase::Playing) {
        const auto* state = core->GameStateMachine.CurrentState();
        // States are told apart by address: they are members of the controller itself.
        if (state == &core->GS_WON || state == &core->GS_GAME_OVER) {
            won_ = state == &core->GS_WON;
            phase_ = Phase::Ended;
            endedAt_ = now;
        }
    } else if (phase_ == Phase::Ended && now - endedAt_ >= kEndPause) {
        // A level that ended at 10.0 s is followed by a warm-up in the first frame at or after
        // 12.5 s.
        Warmup(won_ ? level_ + 1 : level_);
    }
}

std::string LevelLoop::Status() const {
    switch (phase_) {
        case Phase::Waiting: return fmt::format("Level {} - click to play", level_ + 1);
        case Phase::Playing: return {};
        case Phase::Ended: return won_ ? "Level cleared!" : "Try again";
    }
    return {};
}

}  // namespace app
