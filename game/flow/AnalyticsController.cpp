/*
 * Turns the core controller's start, win and game-over events into calls to the two reporting
 * services. Start names the build, remembers the core and adds one listener per event; each
 * listener passes the core to a Report method, which reads the level index and score at that
 * moment. OnDestroy removes the listeners again.
 */
#include "game/flow/AnalyticsController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "toolkit/version/VersionData.h"
#include "toolkit/version/VersionUtils.h"

namespace Tolvane {
namespace {

// The number is one-based: level index 0 gives "1" and index 9 gives "10".
std::string LevelNumber(const CoreController& core) { return std::to_string(core.CurrentLevelIdx() + 1); }

}  // namespace

// The build name is the version record's short name ("major.minor"); content without a record falls back
// to the application's own version text, with a warning.
std::string AnalyticsController::BuildName() {
    if (const Pelk::Toolkit::VersionData* version = Pelk::Toolkit::VersionUtils::GetVersionData()) {
        return version->GetVersionName();
    }
    engine::Log::Warning("No version record (Resources/Version); the analytics build is named " +
                         engine::Application::version());
    return engine::Application::version();
}

void AnalyticsController::Start() {
    // Set before the core is looked up, so the build is named even when no levels can be reported.
    engine::Services::analytics().SetBuild(BuildName());
    // The core is kept in its own reference so that OnDestroy detaches from the controller
    // listened to here, even if the app's coreGame has changed since.
    core_ = app ? app->coreGame : engine::Ref<CoreController>();
    CoreController* core = core_.get();
    if (!core) {
        engine::Log::Error("AnalyticsController has no app with a coreGame; levels are not reported", this);
        return;
    }
    startedListener_ = core->onGameStarted.AddListener([this] { ReportLevelStarted(*core_); });
    wonListener_ =
        core->onGameWon.AddListener([this] { ReportLevelWon(*core_, app ? app->GetPlayerLevel() : 0); });
    overListener_ = core->onGameOver.AddListener([this] { ReportLevelLost(*core_); });
}

// The listeners capture `this`, so they must not outlive this component. Without a core none were
// added, or their events are gone with it.
void AnalyticsController::OnDestroy() {
    CoreController* core = core_.get();
    if (!core) return;
    core->onGameStarted.RemoveListener(startedListener_);
    core->onGameWon.RemoveListener(wonListener_);
    core->onGameOver.RemoveListener(overListener_);
}

void AnalyticsController::ReportLevelStarted(const CoreController& core) {
    engine::Services::publisher().GameStarted(std::to_string(core.CurrentLevelIdx()));
    engine::Services::analytics().ProgressionStart("level_" + LevelNumber(core));
}

void AnalyticsController::ReportLevelWon(const CoreController& core, std::int64_t playerLevel) {
    engine::Services::publisher().GameFinished(true, core.Score(), LevelNumber(core));
    engine::Services::analytics().ProgressionComplete("level_" + LevelNumber(core), core.Score());
    // The check also prevents a division by zero. With 45 of 60 enemies killed the ratio is 0.75.
    const float killRatio = core.AiToKillLevel() < 1 ? 1.f
                                                     : static_cast<float>(core.AiKilledLevel()) /
                                                           static_cast<float>(core.AiToKillLevel());
    engine::Services::analytics().DesignEvent("Level_Kill_Ratio_" + std::to_string(playerLevel - 1),
                                              killRatio);
}

void AnalyticsController::ReportLevelLost(const CoreController& core) {
    engine::Services::publisher().GameFinished(false, core.Score(), LevelNumber(core));
    engine::Services::analytics().ProgressionFail("level_" + LevelNumber(core), core.Score());
}

}  // namespace Tolvane
