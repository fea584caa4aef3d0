#pragma once
// Supplies the player's A/B cohort to ABFeaturesController. Implementations are components so that the
// controller's provider is a reference set in authored data.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit::ABTests {

class IABCohortProvider : public engine::Behaviour {
public:
    IABCohortProvider() = default;
    IABCohortProvider(const IABCohortProvider& other) : engine::Behaviour(other) {}

    /// The player's cohort. Nothing means no cohort at all, which matches no override; the empty text is
    /// a cohort name like any other.
    virtual std::optional<std::string> GetPlayerCohort() = 0;
    /// Every cohort a player can be in.
    virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

}  // namespace Pelk::Toolkit::ABTests
