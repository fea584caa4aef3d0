#pragma once
// Answers whether a feature flag is on for the current player. A flag starts at its `defaultOn` and every
// override in `def` naming the player's cohort (as `cohortProvider` reports it) sets it, the last one
// winning. Results are cached per flag id until ClearCache, which must follow any change of the player's
// cohort. Without `def` every flag is off; without `cohortProvider` every flag keeps its `defaultOn`; both
// are logged as errors.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "toolkit/UniqueInstance.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/IABCohortProvider.h"

namespace Pelk::Toolkit::ABTests {

class ABFeaturesController final : public UniqueInstance<ABFeaturesController> {
public:
    engine::Ref<IABCohortProvider> cohortProvider;
    engine::Ref<ABFeaturesDef> def;

    template <class V>
    void Fields(V& v) {
        v("cohortProvider", cohortProvider);
        v("def", def);
    }

    /// The flag's value for the current player. With `useCache` the cached value is used, or the flag is
    /// evaluated once and cached (unknown ids too, as false); without it the flag is evaluated afresh and
    /// the cache is neither read nor written.
    bool IsFeatureActive(std::string_view id, bool useCache);
    /// Forgets every cached value, so that each flag is evaluated again with the current cohort.
    void ClearCache();

private:
    std::optional<bool> GetCachedValue(std::string_view id) const;
    void CacheValue(std::string_view id, bool value);
    bool CheckFeatureActiveInternal(std::string_view id);
    /// True when the provider's current cohort is exactly `value`; asks the provider on every call.
    bool CohortIs(std::string_view value);

    std::map<std::string, bool, std::less<>> features;
};

}  // namespace Pelk::Toolkit::ABTests
