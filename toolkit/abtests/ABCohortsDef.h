#pragma once
// The test cohorts that ToolkitABCohortProvider draws players into.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"

namespace Pelk::Toolkit::ABTests {

class ABCohortsDef : public engine::Asset {
public:
    /// Test cohorts; the control cohort is implicit and not listed.
    std::vector<std::string> cohorts;
    /// Share of players drawn into each cohort, the control cohort included, as a fraction of 1. Players
    /// beyond (cohorts + 1) x share get the empty cohort.
    float cohortPercentageChance = 0.f;

    template <class V>
    void Fields(V& v) {
        v("cohorts", cohorts);
        v("cohortPercentageChance", cohortPercentageChance, engine::Range{0, 100});
    }
};

}  // namespace Pelk::Toolkit::ABTests
