#pragma once
// A cohort provider that needs no outside service: the first time a run asks, it reads the cohort stored
// on the device through the caller's delegate; when none is stored (or the stored one is empty) it draws
// one from `cohortsDef` and stores it at once through the save delegate. The cohort is then kept for the
// run. Call Setup before the first GetPlayerCohort.
//
// Draws use a generator seeded from the clock when the component is made; tests and replays that need
// a known draw pass a seeded generator to SetRandom.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/IABCohortProvider.h"

namespace Pelk::Toolkit::ABTests {

class ToolkitABCohortProvider final : public IABCohortProvider {
public:
    static constexpr std::string_view ControlCohortName = "Control";

    /// Reads the stored cohort; nothing when none is stored.
    using GetSavedCohortDelegate = std::function<std::optional<std::string>()>;
    using SaveCohortDelegate = std::function<void(const std::string&)>;

    engine::Ref<ABCohortsDef> cohortsDef;

    template <class V>
    void Fields(V& v) {
        v("cohortsDef", cohortsDef);
    }

    /// Keeps both delegates and forgets the current cohort, so the next GetPlayerCohort reads it anew.
    void Setup(GetSavedCohortDelegate getSavedCohort, SaveCohortDelegate saveCohort);

    /// The run's cohort: the stored one, or a fresh draw when none (or the empty text) is stored. Without
    /// a read delegate it logs an error and answers the empty text; without a save delegate a draw cannot
    /// be kept, so it logs an error and answers what the read delegate gave.
    std::optional<std::string> GetPlayerCohort() override;
    /// Makes `cohort` the run's cohort and stores it; logs an error and changes nothing without a save
    /// delegate.
    void SetCurrentCohort(const std::string& cohort);

    /// "Control" then the cohorts of `cohortsDef`; only "Control" (with an error) when it is not set.
    std::vector<std::string> GetAvailableCohorts() override;
    /// A new list: "Control" first, then `def.cohorts` in their order.
    static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef& def);

    /// Draws one uniform value from `rand` (one step) and returns CohortForRoll of it, logged.
    static std::string DrawRandomCohort(engine::RandomGenerator& rand, const ABCohortsDef& def);
    /// The cohort that `roll` in [0, 1) selects: walking "Control" then `def.cohorts`, each adds
    /// `def.cohortPercentageChance` to a running sum, and the first whose sum reaches `roll` (roll <= sum)
    /// is chosen. The empty text when the shares add up to less than `roll`.
    static std::string CohortForRoll(double roll, const ABCohortsDef& def);

    /// Replaces the generator used for draws.
    void SetRandom(const engine::RandomGenerator& rand) { random = rand; }

private:
    /// A draw from `cohortsDef`; the empty text (with an error) when it is not set.
    std::string DrawCohort();

    GetSavedCohortDelegate getSavedCohortDelegate;
    SaveCohortDelegate saveCohortDelegate;
    /// Nothing until first asked in this run (or after Setup).
    std::optional<std::string> currentCohort;
    engine::RandomGenerator random;
};

}  // namespace Pelk::Toolkit::ABTests
