/*
 * Checks the numeric code and the texts derived from a version record, then how the record is
 * looked up among the assets. The lookup gives null until a record is added under its resource
 * path, and saving at run time only logs an error. The asset store is global, so the last test
 * empties it when done.
 */
#include "toolkit/version/VersionData.h"

#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "support/LogCapture.h"
#include "toolkit/version/VersionUtils.h"

namespace {

using Pelk::Toolkit::VersionData;
using Pelk::Toolkit::VersionUtils;

// The fields of a record with the code and texts expected from them. A negative major means that
// the record keeps its built-in defaults and the other inputs are ignored.
struct VersionCase {
    const char* name;
    int major, minor, build, cloud;
    const char *branch, *commit;
    int code;
    const char *longName, *shortName, *source, *full;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class VersionTexts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTexts, CodeAndTexts) {
    const VersionCase& c = GetParam();
    VersionData v;
    if (c.major >= 0) {
        v.VersionMajor = c.major;
        v.VersionMinor = c.minor;
        v.VersionBuild = c.build;
        v.CloudBuildNumber = c.cloud;
        v.Branch = c.branch;
        v.CommitId = c.commit;
    }
    // The code is major * 1000000 + minor * 1000 + build, so 2, 15 and 3 give 2015003. Major 2146
    // is the largest that leaves room for 999 and 999 in a 32-bit int, whose limit is 2147483647.
    EXPECT_EQ(v.GetVersionCode(), c.code);
    EXPECT_EQ(v.GetVersionLongName(), c.longName);
    EXPECT_EQ(v.GetVersionName(), c.shortName);
    EXPECT_EQ(v.GetSourceVersion(), c.source);
    EXPECT_EQ(v.GetFullDebugVersion(), c.full);
}

INSTANTIATE_TEST_SUITE_P(
    Records, VersionTexts,
    ::testing::Values(VersionCase{"Defaults", -1, 0, 0, 0, "", "", 1001, "0.1.1", "0.1", "local-unknown",
                                  "0.1.1-0-local-unknown"},
                      VersionCase{"Release", 2, 15, 3, 412, "main", "3f9c2ab", 2015003, "2.15.3", "2.15",
                                  "main-3f9c2ab", "2.15.3-412-main-3f9c2ab"},
                      VersionCase{"LargestThatFits", 2146, 999, 999, 0, "b", "c", 2146999999, "2146.999.999",
                                  "2146.999", "b-c", "2146.999.999-0-b-c"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(VersionUtilsTest, LoadsTheBuiltInRecordAndNeverSavesAtRunTime) {
    EXPECT_EQ(VersionUtils::GetVersionData(), nullptr);
    auto record = std::make_unique<VersionData>();
    record->VersionBuild = 7;
    // The store takes ownership, so the returned pointer is kept for the checks. It stays usable
    // until the store is cleared.
    VersionData* added =
        static_cast<VersionData*>(engine::Assets::Add("Resources/Version", std::move(record)));
    EXPECT_EQ(VersionUtils::GetVersionData(), added);

    testing_support::LogCapture log;
    VersionUtils::SaveVersionData(*added);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "SaveVersionData should be called only in editor (nothing done outside editor)"));
    EXPECT_EQ(added->VersionBuild, 7);
    engine::Assets::Clear();
}

}  // namespace
