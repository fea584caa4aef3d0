#pragma once
// Publisher services for desktop and test runs, without a vendor backend. The cohort and the running A/B
// tests come from a settings file in the data folder, read once when this is made:
//
//     {"cohortName": "B", "runningTestCohorts": ["A", "B"]}
//
// "cohortName" may be null or left out (no cohort); "runningTestCohorts" may be left out (none). A missing
// file means no cohort and no running tests. A damaged file is logged, one line per fault naming the file
// and the field, and is then treated as a missing one; unknown keys are warned about and ignored.
//
// The game-started and game-finished notices, cohort changes and interstitial conditions are appended,
// one JSON line each, to "PublisherEvents.jsonl" in the data folder, across runs:
//
//     {"event":"interstitialConditions","delayBeforeFirst":30,"delayBetween":30,"gamesBetween":3,
//      "delayAfterRewarded":5,"delayFirstAfterLaunch":-1,"delayAfterAppOpen":-1}
//     {"event":"gameStarted","level":"0"}
//     {"event":"gameFinished","won":true,"score":120,"level":"1"}
//     {"event":"cohort","cohortName":"B"}
//
// (the conditions on one line). A cohort set by the game lasts for the run: the settings file is not
// rewritten, so the next run starts from the file's cohort again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PublisherServices.h"
#include "sdk/JsonLinesLog.h"

namespace engine {
class FileSystem;
}

namespace sdk {

class LocalPublisherServices final : public engine::PublisherServices {
public:
    static constexpr std::string_view kFileName = "PublisherServices.json";
    static constexpr std::string_view kEventsFileName = "PublisherEvents.jsonl";

    LocalPublisherServices(engine::FileSystem& fs, const std::string& dataDir);

    std::optional<std::string> GetCohortName() override { return cohortName_; }
    std::vector<std::string> GetRunningTestCohorts() override { return runningTestCohorts_; }
    void GameStarted(const std::string& level) override;
    void GameFinished(bool won, std::int64_t score, const std::string& level) override;
    void SetCohortName(const std::optional<std::string>& cohort) override;
    void SetInterstitialConditions(int delayBeforeFirst, int delayBetween, int gamesBetween,
                                   int delayAfterRewarded, int delayFirstAfterLaunch,
                                   int delayAfterAppOpen) override;

private:
    void Load(engine::FileSystem& fs, const std::string& path);

    std::optional<std::string> cohortName_;
    std::vector<std::string> runningTestCohorts_;
    JsonLinesLog events_;
};

}  // namespace sdk
