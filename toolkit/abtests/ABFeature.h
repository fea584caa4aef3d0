#pragma once
// One feature flag: its value for players in no listed cohort, and the cohorts that override it.
#include <string>
#include <vector>

#include "toolkit/abtests/ABCohortDef.h"

namespace Pelk::Toolkit::ABTests {

struct ABFeature {
    std::string id;
    /// The value for players in no listed cohort.
    bool defaultOn = false;
    /// Overrides in authored order; when several name the player's cohort, the last one wins.
    std::vector<ABCohortDef> modifierCohort;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("defaultOn", defaultOn);
        v("modifierCohort", modifierCohort);
    }
};

}  // namespace Pelk::Toolkit::ABTests
