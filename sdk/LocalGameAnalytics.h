#pragma once
// Game analytics for desktop and test runs, without a vendor backend: every call is appended as one JSON
// line to "GameAnalytics.jsonl" in the data folder, across runs:
//
//     {"event":"build","build":"0.1.0"}
//     {"event":"progression","status":"start","progression":"level_1"}
//     {"event":"progression","status":"complete","progression":"level_1","score":120}
//     {"event":"progression","status":"fail","progression":"level_2","score":40}
//     {"event":"design","eventId":"Level_Kill_Ratio_0","value":0.75}
#include <string_view>

#include "engine/services/GameAnalytics.h"
#include "sdk/JsonLinesLog.h"

namespace sdk {

class LocalGameAnalytics final : public engine::GameAnalytics {
public:
    static constexpr std::string_view kFileName = "GameAnalytics.jsonl";

    LocalGameAnalytics(engine::FileSystem& fs, const std::string& dataDir);

    void SetBuild(const std::string& build) override;
    void ProgressionStart(const std::string& progression) override;
    void ProgressionComplete(const std::string& progression, std::int64_t score) override;
    void ProgressionFail(const std::string& progression, std::int64_t score) override;
    void DesignEvent(const std::string& eventId, float value) override;

private:
    JsonLinesLog events_;
};

}  // namespace sdk
