/*
 * Checks how a player is given a test cohort: a roll is mapped to a cohort by equal shares, and
 * the result is kept for the run and saved through delegates. The static tests cover the mapping
 * and the draw on their own. The fixture tests then put a provider on a fake store that counts
 * reads and saves, with a seeded generator so that the draw can be predicted. Calling the
 * provider's setup again stands for a new run, because it makes the provider forget the cohort it
 * holds.
 */
#include "toolkit/abtests/ToolkitABCohortProvider.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RandomGenerator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace {

using Pelk::Toolkit::ABTests::ABCohortsDef;
using Pelk::Toolkit::ABTests::ToolkitABCohortProvider;
using testing_support::LogCapture;

ABCohortsDef MakeCohorts(std::vector<std::string> cohorts, float share) {
    ABCohortsDef def;
    def.cohorts = std::move(cohorts);
    def.cohortPercentageChance = share;
    return def;
}

struct RollCase {
    const char* name;
    std::vector<std::string> cohorts;
    float share;
    double roll;
    std::string expected;
    friend void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }
};

class CohortForRollTest : public ::testing::TestWithParam<RollCase> {};

// Control is the first candidate, followed by the listed cohorts. Each one's range ends one share
// after the previous, and the end itself belongs to the range.
TEST_P(CohortForRollTest, EachCandidateTakesOneShareInOrder) {
    const ABCohortsDef def = MakeCohorts(GetParam().cohorts, GetParam().share);
    EXPECT_EQ(ToolkitABCohortProvider::CohortForRoll(GetParam().roll, def), GetParam().expected);
}

const std::vector<std::string> kAB = {"A", "B"};

// With a share of 0.25, Control covers 0 to 0.25, A runs up to 0.5 and B up to 0.75, so 0.76 fits
// nobody and gives an empty name. With a share of 0.5, Control and A already reach 1.0, so B can't
// be drawn.
INSTANTIATE_TEST_SUITE_P(Shares, CohortForRollTest,
                         ::testing::Values(RollCase{"ZeroIsControl", kAB, 0.25f, 0.0, "Control"},
                                           RollCase{"FirstShareEndIncluded", kAB, 0.25f, 0.25, "Control"},
                                           RollCase{"JustPastTheFirstShare", kAB, 0.25f, 0.2500001, "A"},
                                           RollCase{"SecondShareEndIncluded", kAB, 0.25f, 0.5, "A"},
                                           RollCase{"ThirdShare", kAB, 0.25f, 0.75, "B"},
                                           RollCase{"BeyondEveryShareIsEmpty", kAB, 0.25f, 0.76, ""},
                                           RollCase{"OverfullSharesStarveTheLast", kAB, 0.5f, 0.99, "A"},
                                           RollCase{
                                               "ControlOnlyWithoutTestCohorts", {}, 0.5f, 0.4, "Control"},
                                           RollCase{"NoShareGivesEmpty", kAB, 0.f, 0.1, ""}));

TEST(ToolkitABCohortProviderStaticTest, DrawTakesOneRollAndLogsItsResult) {
    LogCapture log;
    const ABCohortsDef def = MakeCohorts(kAB, 0.25f);
    engine::RandomGenerator rand(7);
    // A copy has the same state, so it yields the roll that the real generator will produce
    // without advancing it.
    engine::RandomGenerator probe = rand;
    const std::string expected = ToolkitABCohortProvider::CohortForRoll(probe.NextDouble(), def);
    EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(rand, def), expected);
    // Exactly one number is consumed, which keeps later values from the same generator
    // predictable.
    EXPECT_EQ(rand.StepCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Draw cohort result : " + expected));
}

TEST(ToolkitABCohortProviderStaticTest, AvailableCohortsAreControlThenTheTestCohorts) {
    EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(MakeCohorts(kAB, 0.25f)),
              (std::vector<std::string>{"Control", "A", "B"}));
}

// A provider over a stored cohort that the test controls, with a seeded generator.
class ToolkitABCohortProviderTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kSeed = 42;

    void SetUp() override {
        cohorts.cohorts = kAB;
        cohorts.cohortPercentageChance = 0.25f;
        provider = world.CreateGameObject("Cohorts")->AddComponent<ToolkitABCohortProvider>();
        // The provider points at the fixture's own definition, so a test can change shares after
        // setup and the next draw uses them.
        provider->cohortsDef = &cohorts;
        provider->SetRandom(engine::RandomGenerator(kSeed));
    }
    // Both delegates work on the same `stored` value, so a save is visible to the next read. They
    // capture the fixture, and calling this again makes the provider read the store afresh.
    void SetupStore() {
        provider->Setup(
            [this] {
                ++reads;
                return stored;
            },
            [this](const std::string& cohort) {
                stored = cohort;
                ++saves;
            });
    }
    /// What the provider's generator draws first.
    std::string FirstDraw() {
        // Starts a new generator from the same seed, so it predicts the provider's first draw
        // only, not later ones.
        engine::RandomGenerator rand(kSeed);
        return ToolkitABCohortProvider::CohortForRoll(rand.NextDouble(), cohorts);
    }

    engine::World world;
    ABCohortsDef cohorts;
    ToolkitABCohortProvider* provider = nullptr;
    std::optional<std::string> stored;
    int reads = 0;
    int saves = 0;
};

TEST_F(ToolkitABCohortProviderTest, StoredCohortIsReadOnceAndKept) {
    LogCapture log;
    stored = "B";
    SetupStore();
    EXPECT_EQ(provider->GetPlayerCohort(), "B");
    // Changes the store behind the provider's back; getting B again shows that the answer comes
    // from memory.
    stored = "A";
    EXPECT_EQ(provider->GetPlayerCohort(), "B");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saved cohort was : B"));

    SetupStore();  // a new run reads the store again
    EXPECT_EQ(provider->GetPlayerCohort(), "A");
}

struct StoredCase {
    const char* name;
    std::optional<std::string> stored;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

// A missing value and an empty text both count as nothing stored, so either one leads to a draw.
class DrawWhenNothingStoredTest : public ToolkitABCohortProviderTest,
                                  public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DrawWhenNothingStoredTest, DrawsStoresAndKeepsTheCohort) {
    LogCapture log;
    stored = GetParam().stored;
    SetupStore();
    const std::string drawn = FirstDraw();
    EXPECT_EQ(provider->GetPlayerCohort(), drawn);
    EXPECT_EQ(stored, drawn);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "New cohort " + drawn + " set"));
    // The second question must neither read nor save, so both counters stay at 1.
    EXPECT_EQ(provider->GetPlayerCohort(), drawn);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, DrawWhenNothingStoredTest,
                         ::testing::Values(StoredCase{"Nothing", std::nullopt}, StoredCase{"EmptyText", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ToolkitABCohortProviderTest, AnEmptyDrawLastsTheRunAndIsDrawnAgainNextRun) {
    LogCapture log;
    // An empty result is still a result: it is saved and remembered, so the second question below
    // doesn't read the store again.
    cohorts.cohortPercentageChance = 0.f;  // every roll above 0 lands in no cohort
    SetupStore();
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_EQ(stored, "");
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_EQ(reads, 1);

    // A share of 1 lets Control cover the whole range of rolls, so the result doesn't depend on
    // the generator. The empty text saved before counts as nothing stored, hence the second save.
    cohorts.cohortPercentageChance = 1.f;
    SetupStore();
    EXPECT_EQ(provider->GetPlayerCohort(), "Control");
    EXPECT_EQ(stored, "Control");
    EXPECT_EQ(saves, 2);
}

TEST_F(ToolkitABCohortProviderTest, WithoutSetupTheCohortIsEmpty) {
    LogCapture log;
    // With no delegate to read from, the answer is an empty name rather than no value, along with
    // an error.
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate"));
}

TEST_F(ToolkitABCohortProviderTest, WithoutSaveDelegateADrawIsNotKept) {
    LogCapture log;
    provider->Setup([] { return std::optional<std::string>(); }, nullptr);
    // The draw can't be saved, so the provider reports no cohort at all instead of one that would
    // be lost.
    EXPECT_EQ(provider->GetPlayerCohort(), std::nullopt);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"));

    // Setting a cohort by hand follows the same rule: without a save delegate it has no effect.
    provider->SetCurrentCohort("A");
    EXPECT_EQ(provider->GetPlayerCohort(), std::nullopt);

    provider->Setup([] { return std::optional<std::string>("B"); }, nullptr);
    EXPECT_EQ(provider->GetPlayerCohort(), "B");  // a stored cohort needs no save
}

TEST_F(ToolkitABCohortProviderTest, WithoutCohortsDefOnlyControlExistsAndDrawsAreEmpty) {
    LogCapture log;
    provider->cohortsDef = nullptr;
    // Control needs no definition to be listed, yet without one a draw has no share to work with
    // and gives an empty name, which is saved like any other.
    EXPECT_EQ(provider->GetAvailableCohorts(), std::vector<std::string>{"Control"});
    SetupStore();
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_EQ(stored, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ToolkitABCohortProvider has no cohortsDef"));
}

}  // namespace
