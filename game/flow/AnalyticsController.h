#pragma once
// Reports every level's start and end to the publisher services SDK and to the game-analytics SDK
// (engine::Services). Before its first frame it gives the game-analytics SDK the version record's name
// ("major.minor", VersionData::GetVersionName) as its build and starts listening to the application's
// core controller:
// - level started: the game-started notice with the zero-based level index as text; a progression start
//   "level_" + (index + 1);
// - level won: the game-finished notice (won, score, index + 1 as text); a progression complete
//   "level_" + (index + 1) with the score; a design event "Level_Kill_Ratio_" + (player level - 1) with
//   the share of the level's enemies killed (1 when the level had none). The application has already
//   raised the player level for this win (its listener was added first, at its creation), so the event
//   names the level just won;
// - level lost: the game-finished notice (not won, score, index + 1) and a progression fail
//   "level_" + (index + 1) with the score.
// The two publisher notices of one level carry different texts on purpose: the game-started notice takes
// the zero-based index and the game-finished notice the level's number, as the publisher's SDK is given
// them; the services on the other side read them that way, so neither is changed to match the other.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"

namespace Tolvane {

class AnalyticsController : public engine::Behaviour {
public:
    engine::Ref<AppController> app;

    AnalyticsController() = default;
    /// A copy keeps the authored reference and listens on its own.
    AnalyticsController(const AnalyticsController& other) : engine::Behaviour(other), app(other.app) {}

    template <class V>
    void Fields(V& v) {
        v("app", app);
    }

    void Start() override;
    void OnDestroy() override;

private:
    static std::string BuildName();
    void ReportLevelStarted(const CoreController& core);
    void ReportLevelWon(const CoreController& core, std::int64_t playerLevel);
    void ReportLevelLost(const CoreController& core);

    engine::Ref<CoreController> core_;
    engine::ListenerId startedListener_ = 0;
    engine::ListenerId wonListener_ = 0;
    engine::ListenerId overListener_ = 0;
};

}  // namespace Tolvane
