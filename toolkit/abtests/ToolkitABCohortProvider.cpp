/*
 * Settles which cohort the player belongs to and remembers it for the run. A request goes to the
 * value in memory first, then to the read delegate, and finally to a random draw that is saved
 * through SetCurrentCohort. Drawing splits into a step that takes a number from the generator and
 * a pure mapping from that number to a cohort, so the mapping can be checked without randomness.
 */
#include "toolkit/abtests/ToolkitABCohortProvider.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Pelk::Toolkit::ABTests {

void ToolkitABCohortProvider::Setup(GetSavedCohortDelegate getSavedCohort, SaveCohortDelegate saveCohort) {
    getSavedCohortDelegate = std::move(getSavedCohort);
    saveCohortDelegate = std::move(saveCohort);
    currentCohort.reset();
}

std::optional<std::string> ToolkitABCohortProvider::GetPlayerCohort() {
    // An empty cohort held in memory counts as an answer here, so an empty draw is not repeated
    // within the run.
    if (currentCohort) return currentCohort;
    if (!getSavedCohortDelegate) {
        engine::Log::Error("Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate",
                           this);
        // Nothing is remembered on this path, so a later Setup still takes effect.
        return std::string();
    }
    currentCohort = getSavedCohortDelegate();
    engine::Log::Info(fmt::format("Saved cohort was : {}", currentCohort.value_or("")), this);
    // SetCurrentCohort updates currentCohort as well as storing it, which is why the member is
    // returned below rather than the drawn value.
    if (!currentCohort || currentCohort->empty()) SetCurrentCohort(DrawCohort());
    return currentCohort;
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
    // Checked before the member is touched, so the cohort in memory never moves ahead of what was
    // handed to the save delegate.
    if (!saveCohortDelegate) {
        engine::Log::Error("Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate",
                           this);
        return;
    }
    currentCohort = cohort;
    saveCohortDelegate(cohort);
    engine::Log::Info(fmt::format("New cohort {} set", cohort), this);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
    if (!cohortsDef) {
        engine::Log::Error("ToolkitABCohortProvider has no cohortsDef; only the control cohort is available",
                           this);
        return {std::string(ControlCohortName)};
    }
    return GetAvailableCohorts(*cohortsDef);
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef& def) {
    std::vector<std::string> cohorts;
    cohorts.reserve(def.cohorts.size() + 1);
    cohorts.emplace_back(ControlCohortName);
    cohorts.insert(cohorts.end(), def.cohorts.begin(), def.cohorts.end());
    return cohorts;
}

std::string ToolkitABCohortProvider::DrawRandomCohort(engine::RandomGenerator& rand,
                                                      const ABCohortsDef& def) {
    std::string result = CohortForRoll(rand.NextDouble(), def);
    engine::Log::Info(fmt::format("Draw cohort result : {}", result));
    return result;
}

std::string ToolkitABCohortProvider::CohortForRoll(double roll, const ABCohortsDef& def) {
    const auto share = static_cast<double>(def.cohortPercentageChance);
    // The running sum starts at one share because Control takes the first slice. With a share of
    // 0.25 and cohorts A and B, the limits are 0.25 for Control, 0.5 for A and 0.75 for B: a roll
    // of 0.6 gives B.
    double sum = share;
    if (roll <= sum) return std::string(ControlCohortName);
    for (const std::string& cohort : def.cohorts) {
        sum += share;
        if (roll <= sum) return cohort;
    }
    // In the same example a roll of 0.9 lands here. The empty text is stored like any other draw,
    // but GetPlayerCohort treats a stored empty cohort as none, so such a player is drawn again in
    // the next run.
    return std::string();
}

std::string ToolkitABCohortProvider::DrawCohort() {
    if (!cohortsDef) {
        engine::Log::Error("ToolkitABCohortProvider has no cohortsDef; the player gets the empty cohort",
                           this);
        return std::string();
    }
    return DrawRandomCohort(random, *cohortsDef);
}

}  // namespace Pelk::Toolkit::ABTests
