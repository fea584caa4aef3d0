/*
 * Checks how a feature flag is resolved from its default, the player's cohort and an optional
 * cache. Most tests share a fixture that wires a controller to a provider whose cohort the test
 * sets and whose questions are counted, which tells a cached answer from a fresh one.
 * Parameterised cases cover the override rules, and single tests cover lookup, caching and missing
 * references. The last test builds the same pair of components from authored JSON, to check that
 * references and left-out fields load as expected.
 */
#include "toolkit/abtests/ABFeaturesController.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace abtests_test {

/// Answers a cohort set by the test and counts the questions.
class FixedCohortProvider final : public Pelk::Toolkit::ABTests::IABCohortProvider {
public:
    // No value means the player has no cohort, which is different from a cohort with an empty
    // name; the cases below rely on that difference.
    std::optional<std::string> cohort;
    int asks = 0;
    std::optional<std::string> GetPlayerCohort() override {
        ++asks;
        return cohort;
    }
    std::vector<std::string> GetAvailableCohorts() override { return {}; }
};

}  // namespace abtests_test

namespace {

using abtests_test::FixedCohortProvider;
using Pelk::Toolkit::ABTests::ABCohortDef;
using Pelk::Toolkit::ABTests::ABFeature;
using Pelk::Toolkit::ABTests::ABFeaturesController;
using Pelk::Toolkit::ABTests::ABFeaturesDef;
using Pelk::Toolkit::ABTests::ToolkitABCohortProvider;
using testing_support::LogCapture;

class ABFeaturesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = world.CreateGameObject("ABTests");
        provider = go->AddComponent<FixedCohortProvider>();
        controller = go->AddComponent<ABFeaturesController>();
        controller->cohortProvider = provider;
        controller->def = &def;
    }
    // Replaces the list inside the same def object, so the controller's pointer to it stays valid.
    void SetFeatures(std::vector<ABFeature> features) { def.features = std::move(features); }

    engine::World world;
    ABFeaturesDef def;
    FixedCohortProvider* provider = nullptr;
    ABFeaturesController* controller = nullptr;
};

struct FlagCase {
    const char* name;
    ABFeature feature;
    std::optional<std::string> cohort;
    bool expected;
    // GoogleTest finds this friend by argument lookup and prints the case name on failure instead
    // of the raw bytes of the struct.
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class FlagValueTest : public ABFeaturesControllerTest, public ::testing::WithParamInterface<FlagCase> {};

// Each case runs first without the cache and then with it, and both paths must agree. The id is
// filled in here because the cases leave it empty.
TEST_P(FlagValueTest, DefaultThenEveryMatchingOverrideInOrder) {
    ABFeature feature = GetParam().feature;
    feature.id = "Flag";
    SetFeatures({feature});
    provider->cohort = GetParam().cohort;
    EXPECT_EQ(controller->IsFeatureActive("Flag", false), GetParam().expected);
    EXPECT_EQ(controller->IsFeatureActive("Flag", true), GetParam().expected);
}

// Reads as id, default, overrides: on for everyone except cohort B.
const ABFeature kOffForB{"", true, {{"B", false}}};
const ABFeature kOnForEmptyName{"", false, {{"", true}}};

// Overrides are applied one after another, not first match only. In LaterEntryWinsOn the default
// is off, the first A entry sets off, B is skipped for cohort A, and the last A entry sets on, so
// the result is true.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagValueTest,
    ::testing::Values(
        FlagCase{"ListedCohortGetsItsValue", kOffForB, "B", false},
        FlagCase{"OtherCohortGetsTheDefault", kOffForB, "A", true},
        FlagCase{"UnlistedControlGetsTheDefault", kOffForB, "Control", true},
        FlagCase{"NoCohortGetsTheDefault", kOffForB, std::nullopt, true},
        FlagCase{"NamesAreCaseSensitive", kOffForB, "b", true},
        FlagCase{"ListedControl", {"", true, {{"B", false}, {"Control", false}}}, "Control", false},
        FlagCase{"LaterEntryWinsOn", {"", false, {{"A", false}, {"B", false}, {"A", true}}}, "A", true},
        FlagCase{"LaterEntryWinsOff", {"", false, {{"A", true}, {"A", false}}}, "A", false},
        FlagCase{"EmptyNameMatchesTheEmptyCohort", kOnForEmptyName, "", true},
        FlagCase{"EmptyNameDoesNotMatchNoCohort", kOnForEmptyName, std::nullopt, false}));

TEST_F(ABFeaturesControllerTest, EvaluatesTheFirstFeatureWithExactlyThatId) {
    // The second "Flag" entry is hidden by the first, so the result is off. An id that isn't in
    // the list, including one differing only in case, is also off.
    SetFeatures({{"Flag", false, {}}, {"Flag", true, {}}, {"Other", true, {}}});
    EXPECT_FALSE(controller->IsFeatureActive("Flag", true));
    EXPECT_FALSE(controller->IsFeatureActive("flag", true));
    EXPECT_FALSE(controller->IsFeatureActive("Missing", true));
    EXPECT_TRUE(controller->IsFeatureActive("Other", true));
}

TEST_F(ABFeaturesControllerTest, CachedValueStaysUntilTheCacheIsCleared) {
    SetFeatures({{"Flag", false, {{"A", true}}}});
    provider->cohort = "A";
    EXPECT_TRUE(controller->IsFeatureActive("Flag", true));

    provider->cohort = "B";
    // Taken after the first evaluation, so the check below measures the next call alone, however
    // many questions the first one needed.
    const int asks = provider->asks;
    EXPECT_TRUE(controller->IsFeatureActive("Flag", true));
    EXPECT_EQ(provider->asks, asks);                           // answered from the cache
    EXPECT_FALSE(controller->IsFeatureActive("Flag", false));  // uncached calls see the new cohort

    controller->ClearCache();
    EXPECT_FALSE(controller->IsFeatureActive("Flag", true));
}

TEST_F(ABFeaturesControllerTest, UncachedCallsNeitherReadNorFillTheCache) {
    SetFeatures({{"Flag", false, {{"A", true}}}});
    provider->cohort = "A";
    EXPECT_TRUE(controller->IsFeatureActive("Flag", false));

    // Cohort B evaluates to off. Had the uncached call above stored its result, the next line
    // would get the old value, on.
    provider->cohort = "B";
    EXPECT_FALSE(controller->IsFeatureActive("Flag", true));  // first cached call evaluates
    provider->cohort = "A";
    EXPECT_FALSE(controller->IsFeatureActive("Flag", true));  // and its result is kept
}

TEST_F(ABFeaturesControllerTest, MissingDefTurnsEveryFlagOff) {
    LogCapture log;
    // The flag is on by default, so an off result can only come from the missing def.
    SetFeatures({{"Flag", true, {}}});
    controller->def = nullptr;
    EXPECT_FALSE(controller->IsFeatureActive("Flag", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ABFeaturesController has no def"));
}

TEST_F(ABFeaturesControllerTest, MissingProviderKeepsEveryDefault) {
    LogCapture log;
    // Both overrides name the empty cohort on purpose: if a missing provider were treated as
    // cohort "", On would turn off and Off would turn on.
    SetFeatures({{"On", true, {{"", false}}}, {"Off", false, {{"", true}}}});
    // Destroying the component leaves the controller with a reference to a dead object, which has
    // to count as having no provider.
    world.Destroy(provider);
    world.Tick(0.02f);
    EXPECT_TRUE(controller->IsFeatureActive("On", true));
    EXPECT_FALSE(controller->IsFeatureActive("Off", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ABFeaturesController has no cohortProvider"));
}

// Authored data: the controller's provider is a reference to a component of an abstract type, and the
// flags and cohorts come from definition files.
TEST(ABTestsContentTest, AuthoredControllerUsesItsProviderAndDefinitions) {
    // Registration comes before loading because the files below name their types through "$type".
    Pelk::Toolkit::RegisterToolkitTypes();
    LogCapture log;
    engine::MemoryFileSystem fs;
    // More_Ads leaves out defaultOn and onModifier. The checks below show they load as off and on:
    // the flag is true for cohort MoreAds and false for NoWeapons.
    fs.files["content/defs/Features.json"] = R"({"$type": "ABFeaturesDef", "features": [
        {"id": "Weapons", "defaultOn": true, "modifierCohort": [{"cohort": "NoWeapons", "onModifier": false}]},
        {"id": "More_Ads", "modifierCohort": [{"cohort": "MoreAds"}]}]})";
    fs.files["content/defs/Cohorts.json"] =
        R"({"$type": "ABCohortsDef", "cohorts": ["NoWeapons", "MoreAds"], "cohortPercentageChance": 0.3})";
    // "#" resolves to the provider on the same object, while the definitions are named by their
    // path under the content root without the extension.
    fs.files["content/templates/ABTests.json"] = R"({"name": "ABTests", "components": [
        {"$type": "ToolkitABCohortProvider", "cohortsDef": "defs/Cohorts"},
        {"$type": "ABFeaturesController", "cohortProvider": "#", "def": "defs/Features"}]})";
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "content");
    EXPECT_TRUE(report.ok()) << report.Summary();
    EXPECT_EQ(report.warnings, 0);

    engine::World world;
    const auto* authored = engine::Assets::Get<engine::GameObject>("templates/ABTests");
    ASSERT_NE(authored, nullptr);
    engine::GameObject* go = engine::Instantiate(*authored);
    auto* provider = go->GetComponent<ToolkitABCohortProvider>();
    auto* controller = ABFeaturesController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->cohortProvider.get(), provider);
    // Control isn't in the cohort file; the provider puts it in front of the authored names.
    EXPECT_EQ(provider->GetAvailableCohorts(), (std::vector<std::string>{"Control", "NoWeapons", "MoreAds"}));

    provider->Setup([] { return std::optional<std::string>("MoreAds"); }, [](const std::string&) {});
    EXPECT_TRUE(controller->IsFeatureActive("Weapons", true));
    EXPECT_TRUE(controller->IsFeatureActive("More_Ads", true));  // onModifier left out: true

    provider->Setup([] { return std::optional<std::string>("NoWeapons"); }, [](const std::string&) {});
    // Both flags were cached as on for the previous cohort, so the new answers only show after
    // clearing.
    controller->ClearCache();
    EXPECT_FALSE(controller->IsFeatureActive("Weapons", true));
    EXPECT_FALSE(controller->IsFeatureActive("More_Ads", true));
    // Loaded assets are held globally, so they are dropped here to keep them out of other tests.
    engine::Assets::Clear();
}

}  // namespace
