#pragma once
// One cohort override of a feature flag: players in `cohort` get `onModifier`.
#include <string>

namespace Pelk::Toolkit::ABTests {

struct ABCohortDef {
    /// Cohort name, compared exactly (case-sensitive) with the player's cohort.
    std::string cohort;
    /// The flag's value for a player in that cohort.
    bool onModifier = true;

    template <class V>
    void Fields(V& v) {
        v("cohort", cohort);
        v("onModifier", onModifier);
    }
};

}  // namespace Pelk::Toolkit::ABTests
