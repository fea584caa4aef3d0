/*
 * Checks the shipped feature-flag and cohort definitions against the flags the program knows and
 * against each other. Before each test the two files are copied into memory and loaded as assets;
 * afterwards the assets are cleared, so the pointers are valid only during a test.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/progression/ABFeatures.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/ABFeaturesDef.h"

namespace {

using Pelk::Toolkit::ABTests::ABCohortsDef;
using Pelk::Toolkit::ABTests::ABFeaturesDef;

// A file that cannot be opened gives an empty string here, not an error.
std::string ReadShipped(const std::string& path) {
    std::ifstream in(std::string(CONTENT_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedABFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pelk::Toolkit::RegisterToolkitTypes();
        engine::MemoryFileSystem fs;
        for (const char* path : {"defs/ABFeaturesDef.json", "defs/ABCohortsDef.json"}) {
            fs.files[std::string("content/") + path] = ReadShipped(path);
        }
        testing_support::LogCapture log;
        const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "content");
        // A fatal failure in SetUp keeps the test body from running, so the tests need no null
        // checks of their own.
        ASSERT_TRUE(report.ok()) << report.Summary();
        features = engine::Assets::Get<ABFeaturesDef>("defs/ABFeaturesDef");
        cohorts = engine::Assets::Get<ABCohortsDef>("defs/ABCohortsDef");
        ASSERT_NE(features, nullptr);
        ASSERT_NE(cohorts, nullptr);
    }
    void TearDown() override { engine::Assets::Clear(); }

    ABFeaturesDef* features = nullptr;
    ABCohortsDef* cohorts = nullptr;
};

// A flag missing from the shipped definition would be off for every player without a word.
TEST_F(ShippedABFeaturesTest, EveryFlagIsAuthoredExactlyOnce) {
    for (std::string_view id : Tolvane::ABFeatures::All) {
        const auto count = std::count_if(features->features.begin(), features->features.end(),
                                         [id](const auto& f) { return f.id == id; });
        EXPECT_EQ(count, 1) << id;
    }
    // Each known flag was counted above, so equal sizes also rule out authored flags the program
    // does not know.
    EXPECT_EQ(features->features.size(), Tolvane::ABFeatures::All.size());
}

// A test cohort that no flag names would split players without changing anything for them.
TEST_F(ShippedABFeaturesTest, EveryTestCohortSwitchesAFlag) {
    std::set<std::string> named;
    for (const auto& f : features->features) {
        for (const auto& m : f.modifierCohort) named.insert(m.cohort);
    }
    for (const std::string& cohort : cohorts->cohorts) EXPECT_TRUE(named.count(cohort)) << cohort;
    // Leaves room for one more share as large as a test cohort's: 3 cohorts at 0.25 give 1.0 and
    // pass, at 0.3 they give 1.2 and fail. The small margin absorbs rounding.
    EXPECT_LE((cohorts->cohorts.size() + 1) * static_cast<double>(cohorts->cohortPercentageChance),
              1.0 + 1e-6);
}

}  // namespace
