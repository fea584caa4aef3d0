#pragma once
// The authored feature flags. A flag id that no feature here carries is off for everybody.
#include <vector>

#include "engine/data/Asset.h"
#include "toolkit/abtests/ABFeature.h"

namespace Pelk::Toolkit::ABTests {

class ABFeaturesDef : public engine::Asset {
public:
    /// In authored order; the first feature with a given id is the one evaluated.
    std::vector<ABFeature> features;

    template <class V>
    void Fields(V& v) {
        v("features", features);
    }
};

}  // namespace Pelk::Toolkit::ABTests
