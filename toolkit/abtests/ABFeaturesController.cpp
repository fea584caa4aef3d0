/*
 * Evaluates feature flags by looking up the id in the authored definition, then applying the
 * overrides that match the player's cohort. Results pass through a per-id cache when the caller
 * asks for it. The cohort is fetched from the provider again for each override compared, so only
 * the cached results can go stale.
 */
#include "toolkit/abtests/ABFeaturesController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Pelk::Toolkit::ABTests {

bool ABFeaturesController::IsFeatureActive(std::string_view id, bool useCache) {
    if (!useCache) return CheckFeatureActiveInternal(id);
    // The optional tells a cached false from a missing entry, so flags that are off are served
    // from the cache too.
    if (const std::optional<bool> cached = GetCachedValue(id)) return *cached;
    const bool value = CheckFeatureActiveInternal(id);
    CacheValue(id, value);
    return value;
}

void ABFeaturesController::ClearCache() { features.clear(); }

std::optional<bool> ABFeaturesController::GetCachedValue(std::string_view id) const {
    const auto it = features.find(id);
    if (it == features.end()) return std::nullopt;
    return it->second;
}

void ABFeaturesController::CacheValue(std::string_view id, bool value) {
    features.insert_or_assign(std::string(id), value);
}

bool ABFeaturesController::CheckFeatureActiveInternal(std::string_view id) {
    if (!def) {
        engine::Log::Error("ABFeaturesController has no def; every feature is off", this);
        return false;
    }
    const auto& all = def->features;
    const auto feature =
        std::find_if(all.begin(), all.end(), [id](const ABFeature& f) { return f.id == id; });
    if (feature == all.end()) return false;
    bool value = feature->defaultOn;
    // No early exit, so later matches overwrite earlier ones: with overrides A=true, A=false, a
    // player in A gets false.
    for (const ABCohortDef& modifier : feature->modifierCohort) {
        if (CohortIs(modifier.cohort)) value = modifier.onModifier;
    }
    return value;
}

bool ABFeaturesController::CohortIs(std::string_view value) {
    if (!cohortProvider) {
        engine::Log::Error("ABFeaturesController has no cohortProvider; cohort overrides are ignored", this);
        return false;
    }
    const std::optional<std::string> cohort = cohortProvider->GetPlayerCohort();
    // A provider answering nothing matches no override, while an empty cohort does match an
    // override whose cohort is empty.
    return cohort && *cohort == value;
}

}  // namespace Pelk::Toolkit::ABTests
