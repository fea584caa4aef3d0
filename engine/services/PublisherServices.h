#pragma once
// What the game asks of the publisher services SDK. The SDK stand-in in sdk/ implements it; game code
// reaches the installed implementation through engine::Services and never includes a backend.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PublisherServices {
public:
    virtual ~PublisherServices() = default;

    /// The A/B cohort the SDK assigned to this player; nothing when the player is in no cohort. The SDK
    /// owns assignment and storage.
    virtual std::optional<std::string> GetCohortName() = 0;
    /// Names of the A/B test cohorts currently running, in the SDK's order.
    virtual std::vector<std::string> GetRunningTestCohorts() = 0;

    /// A level started; `level` is the game's text for it.
    virtual void GameStarted(const std::string& level) = 0;
    /// A level ended, won or lost, with its score.
    virtual void GameFinished(bool won, std::int64_t score, const std::string& level) = 0;

    /// Puts the player in `cohort` (none: in no cohort), as the debug menu does; GetCohortName answers
    /// it from then on.
    virtual void SetCohortName(const std::optional<std::string>& cohort) = 0;
    /// The rules the SDK applies to every later interstitial request, in seconds and games; -1 switches a
    /// rule off.
    virtual void SetInterstitialConditions(int delayBeforeFirst, int delayBetween, int gamesBetween,
                                           int delayAfterRewarded, int delayFirstAfterLaunch,
                                           int delayAfterAppOpen) = 0;
};

}  // namespace engine
