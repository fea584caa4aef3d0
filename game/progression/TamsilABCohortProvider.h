#pragma once
// The game's cohort provider: the cohort and the running A/B tests are those the publisher services SDK
// reports (engine::Services::publisher()); the SDK owns assignment and storage.
#include <optional>
#include <string>
#include <vector>

#include "toolkit/abtests/IABCohortProvider.h"

namespace Tolvane {

class TamsilABCohortProvider final : public Pelk::Toolkit::ABTests::IABCohortProvider {
public:
    std::optional<std::string> GetPlayerCohort() override;
    /// A new list of the SDK's running A/B test cohorts.
    std::vector<std::string> GetAvailableCohorts() override;
};

}  // namespace Tolvane
