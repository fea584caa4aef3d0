#pragma once
// Shorthand for the game's flag checks: the cached value of a flag, off when the scene has no
// ABFeaturesController.
#include <string_view>

#include "toolkit/abtests/ABFeaturesController.h"

namespace Tolvane {

inline bool IsFeatureOn(std::string_view id) {
    auto* flags = Pelk::Toolkit::ABTests::ABFeaturesController::Instance();
    return flags && flags->IsFeatureActive(id, true);
}

}  // namespace Tolvane
