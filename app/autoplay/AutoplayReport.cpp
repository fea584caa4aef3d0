/*
 * Turns the core controller's start, win and game-over events into one result per level. The start
 * event opens a level and stamps its game time; a win, a loss or the frame check on the time limit
 * closes it through End, which stores the result and passes it on. The playing flag ties these
 * together, so an ending counts only after a start.
 */
#include "app/autoplay/AutoplayReport.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"

namespace app {

namespace {

const char* OutcomeText(LevelResult::Outcome outcome) {
    switch (outcome) {
        case LevelResult::Outcome::Won: return "won";
        case LevelResult::Outcome::Lost: return "lost";
        case LevelResult::Outcome::Timeout: return "timeout";
    }
    return "";
}

}  // namespace

std::string LevelResult::Line() const {
    return fmt::format("level={} result={} kills={}/{} score={} coins={} seconds={:.1f}", level,
                       OutcomeText(outcome), kills, toKill, score, coins, seconds);
}

AutoplayReport::~AutoplayReport() { Detach(); }

bool AutoplayReport::Attach(engine::GameObject& scene) {
    // Dropping the old listeners first keeps a second call from counting levels twice; if no
    // controller is found, the report follows nothing.
    Detach();
    Tolvane::AppController* app = scene.GetComponentInChildren<Tolvane::AppController>();
    Tolvane::CoreController* core = app ? app->coreGame.get() : nullptr;
    if (!core) return false;
    core_ = core;
    startedListener_ = core->onGameStarted.AddListener([this] {
        playing_ = true;
        startedAt_ = engine::Time::timeAsDouble();
    });
    // The application books a win or a loss in its own listeners, added at its creation, so before these.
    wonListener_ = core->onGameWon.AddListener([this] {
        End(LevelResult::Outcome::Won);
        StopWhenDone();
    });
    overListener_ = core->onGameOver.AddListener([this] {
        End(LevelResult::Outcome::Lost);
        StopWhenDone();
    });
    return true;
}

void AutoplayReport::Detach() {
    // The listeners capture this report, so they must be gone before it is destroyed. The
    // reference is null before the first Attach.
    if (Tolvane::CoreController* core = core_.get()) {
        core->onGameStarted.RemoveListener(startedListener_);
        core->onGameWon.RemoveListener(wonListener_);
        core->onGameOver.RemoveListener(overListener_);
    }
    core_ = nullptr;
}

void AutoplayReport::End(LevelResult::Outcome outcome) {
    const Tolvane::CoreController* core = core_.get();
    // Clearing the flag makes the first ending win: a loss arriving after a timeout adds no second
    // result.
    if (!playing_ || !core) return;
    playing_ = false;
    LevelResult r;
    r.level = core->CurrentLevelIdx();
    r.outcome = outcome;
    r.kills = core->AiKilledLevel();
    r.toKill = core->AiToKillLevel();
    r.score = core->Score();
    r.coins = core->currenciesController.CurrenciesWon();
    r.seconds = engine::Time::timeAsDouble() - startedAt_;
    results_.push_back(r);
    if (onLevel) onLevel(r);
}

void AutoplayReport::StopWhenDone() {
    // With levels at 3, the third stored result quits; at 0 the run has no such end.
    if (levels > 0 && static_cast<int>(results_.size()) >= levels) engine::Application::Quit();
}

void AutoplayReport::BeginFrame() {
    // A level at exactly the limit plays on; only beyond it does the run end, however many levels
    // were asked for.
    if (!playing_ || engine::Time::timeAsDouble() - startedAt_ <= levelTimeLimit) return;
    End(LevelResult::Outcome::Timeout);
    engine::Application::Quit();
}

int AutoplayReport::Count(LevelResult::Outcome outcome) const {
    int n = 0;
    for (const LevelResult& r : results_) n += r.outcome == outcome ? 1 : 0;
    return n;
}

std::string AutoplayReport::Summary() const {
    std::string text = fmt::format("levels={} won={} lost={}", results_.size(),
                                   Count(LevelResult::Outcome::Won), Count(LevelResult::Outcome::Lost));
    if (const int t = Count(LevelResult::Outcome::Timeout)) text += fmt::format(" timeout={}", t);
    return text;
}

}  // namespace app
