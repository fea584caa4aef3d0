/*
 * Checks how the cohort provider turns the report of the installed publisher services into an
 * optional player cohort and a list of running cohorts, and how a feature controller resolves its
 * flags from that. The publisher sits in a global slot, so the test that fills it uses a local
 * object and the slot is emptied again afterwards.
 */
#include "game/progression/TamsilABCohortProvider.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryFileSystem.h"
#include "sdk/LocalPublisherServices.h"
#include "support/LogCapture.h"
#include "toolkit/abtests/ABFeaturesController.h"

namespace {

using Pelk::Toolkit::ABTests::ABFeaturesController;
using Pelk::Toolkit::ABTests::ABFeaturesDef;
using Tolvane::TamsilABCohortProvider;

class TamsilABCohortProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        provider = world.CreateGameObject("Cohorts")->AddComponent<TamsilABCohortProvider>();
    }
    void TearDown() override { engine::Services::SetPublisher(nullptr); }

    engine::World world;
    TamsilABCohortProvider* provider = nullptr;
};

TEST_F(TamsilABCohortProviderTest, WithoutInstalledServicesThereIsNoCohort) {
    EXPECT_EQ(provider->GetPlayerCohort(), std::nullopt);
    EXPECT_TRUE(provider->GetAvailableCohorts().empty());
}

TEST_F(TamsilABCohortProviderTest, FlagsFollowTheCohortThePublisherReports) {
    engine::MemoryFileSystem fs;
    fs.files["data/PublisherServices.json"] =
        R"({"cohortName": "MoreAds", "runningTestCohorts": ["MoreAds", "X"]})";
    sdk::LocalPublisherServices services(fs, "data");
    engine::Services::SetPublisher(&services);
    EXPECT_EQ(provider->GetPlayerCohort(), "MoreAds");
    EXPECT_EQ(provider->GetAvailableCohorts(), (std::vector<std::string>{"MoreAds", "X"}));

    ABFeaturesDef def;
    // An entry holds an id, a default and overrides by cohort. For a player in "MoreAds", the
    // override lifts "More_Ads" from false to true, while "Weapons" keeps its default of true
    // because its override names only "X".
    def.features = {{"More_Ads", false, {{"MoreAds", true}}}, {"Weapons", true, {{"X", false}}}};
    auto* controller = provider->gameObject()->AddComponent<ABFeaturesController>();
    controller->cohortProvider = provider;
    controller->def = &def;
    EXPECT_TRUE(controller->IsFeatureActive("More_Ads", true));
    EXPECT_TRUE(controller->IsFeatureActive("Weapons", true));

    engine::Services::SetPublisher(nullptr);  // back to no cohort: every flag takes its default
    // Without this the controller could still answer with the true it cached for "MoreAds" above.
    controller->ClearCache();
    EXPECT_FALSE(controller->IsFeatureActive("More_Ads", true));
}

}  // namespace
