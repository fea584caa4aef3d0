/*
 * Forwards both cohort queries to the publisher service on every call and keeps no copy of the
 * answers here.
 */
#include "game/progression/TamsilABCohortProvider.h"

#include "engine/services/Services.h"

namespace Tolvane {

std::optional<std::string> TamsilABCohortProvider::GetPlayerCohort() {
    return engine::Services::publisher().GetCohortName();
}

std::vector<std::string> TamsilABCohortProvider::GetAvailableCohorts() {
    return engine::Services::publisher().GetRunningTestCohorts();
}

}  // namespace Tolvane
