#pragma once
// Publisher services for desktop and test runs, without a vendor backend. The cohort and the running A/B
// tests come from a settings file in the data folder, read once when this is made:
//
//     {"cohortName": "B", "runningTestCohorts": ["A", "B"]}
//
// "cohortName" may be null or left out (no cohort); "runningTestCohorts" may be left out (none). A missing
// file means no cohort and no running tests. A damaged file is logged, one line per fault naming the file
// and the field, and is then treated as a missing one; unknown keys are warned about and ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PublisherServices.h"

namespace engine {
class FileSystem;
}

namespace sdk {

class LocalPublisherServices final : public engine::PublisherServices {
public:
    static constexpr std::string_view kFileName = "PublisherServices.json";

    LocalPublisherServices(engine::FileSystem& fs, const std::string& dataDir);

    std::optional<std::string> GetCohortName() override { return cohortName_; }
    std::vector<std::string> GetRunningTestCohorts() override { return runningTestCohorts_; }

private:
    void Load(engine::FileSystem& fs, const std::string& path);

    std::optional<std::string> cohortName_;
    std::vector<std::string> runningTestCohorts_;
};

}  // namespace sdk
