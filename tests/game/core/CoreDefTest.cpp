/*
 * Covers three things: finding the level record for a level index, the default values of fresh
 * records, and how a behaviour finds its definition through its ancestors in the scene. The lookup
 * cases run on small catalogues made from counts alone, where each record covers as many
 * consecutive indices as its count. The scene tests use two definitions, told apart by address,
 * and count the warnings logged when no provider is found.
 */
#include "game/core/CoreDef.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/CoreDefProvider.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using Tolvane::CoreBehaviour;
using Tolvane::CoreDef;
using Tolvane::CoreDefProvider;
using Tolvane::DifficultyPoolElem;
using Tolvane::LevelDef;

// Makes one record per count and leaves the rest zero or empty, so records with equal counts
// differ only in their position.
std::vector<LevelDef> Catalogue(std::vector<int> counts) {
    std::vector<LevelDef> levels;
    for (int c : counts) levels.push_back({c, 0, {}, {}, {}});
    return levels;
}

struct GetLevelCase {
    // Also becomes the test's name suffix, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<int> counts;
    std::int64_t index;
    std::size_t expected;
    // GoogleTest finds this overload by argument lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const GetLevelCase& c, std::ostream* os) { *os << c.name; }
};

class GetLevelTest : public ::testing::TestWithParam<GetLevelCase> {};

TEST_P(GetLevelTest, PicksTheRecordCoveringTheIndex) {
    // Kept in a named variable because the record found is a reference into this vector.
    const std::vector<LevelDef> levels = Catalogue(GetParam().counts);
    const LevelDef& found = CoreDef::GetLevel(levels, GetParam().index);
    // Subtracting the start of the vector from the record's address gives its position. This holds
    // only because the lookup returns the element itself and not a copy.
    EXPECT_EQ(&found - levels.data(), static_cast<std::ptrdiff_t>(GetParam().expected));
}

// With counts {3, 5} the first record covers indices 0 to 2 and the second 3 to 7; 8 and beyond
// stay on the last, and -1 falls to the first. With {2, 0, 4} the middle record covers nothing, so
// index 2 goes straight to the third. With {2, 0} index 5 still ends on the last record, although
// its count is zero.
INSTANTIATE_TEST_SUITE_P(Cases, GetLevelTest,
                         ::testing::Values(GetLevelCase{"FirstRecordStart", {3, 5}, 0, 0},
                                           GetLevelCase{"FirstRecordEnd", {3, 5}, 2, 0},
                                           GetLevelCase{"SecondRecordStart", {3, 5}, 3, 1},
                                           GetLevelCase{"SecondRecordEnd", {3, 5}, 7, 1},
                                           GetLevelCase{"PastTheEndKeepsTheLast", {3, 5}, 8, 1},
                                           GetLevelCase{"FarPastTheEndKeepsTheLast", {3, 5}, 1000, 1},
                                           GetLevelCase{"NegativeIndexGivesTheFirst", {3, 5}, -1, 0},
                                           GetLevelCase{"ZeroCountRecordIsSkipped", {2, 0, 4}, 2, 2},
                                           GetLevelCase{"ZeroCountRecordBeforeItsStart", {2, 0, 4}, 1, 0},
                                           GetLevelCase{"ZeroCountLastRecordRepeats", {2, 0}, 5, 1},
                                           GetLevelCase{"SingleZeroCountRecord", {0}, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GetLevelEmptyTest, EmptyCatalogueIsLoggedAndGivesAnEmptyRecord) {
    LogCapture log;
    // The empty list is a temporary that is gone after this statement, so the record returned has
    // to live elsewhere for the reads below to be valid.
    const LevelDef& found = CoreDef::GetLevel({}, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The level catalogue is empty"));
    EXPECT_EQ(found.sectionCount, 0);
    EXPECT_TRUE(found.forcedSections.empty());
}

TEST(CoreDefDefaultsTest, FreshRecordsCarryTheirDefaults) {
    // Made without an initialiser, so the values read below are the ones the type sets by itself.
    const CoreDef def;
    EXPECT_FLOAT_EQ(def.sectionEndingDuration, 0.5f);
    EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.f);
    EXPECT_FLOAT_EQ(def.maxRespawnDuration, 1.f);
    EXPECT_FLOAT_EQ(def.respawnProtectionDuration, 0.5f);
    EXPECT_FLOAT_EQ(def.respawnWaveRatio, 0.25f);
    EXPECT_EQ(def.numberOfNormalLevelsForBoss, 10);

    EXPECT_EQ(def.autoPickupDelay, 0.f);
    EXPECT_EQ(def.autoPickupDistance, 0.f);
    EXPECT_EQ(def.popPickupChance, 0.f);
    EXPECT_EQ(def.maxBuffPerLevel, 0.f);
    EXPECT_EQ(def.popBuffInPickupChance, 0.f);
    EXPECT_EQ(def.weaponBoxMaxSpawnInLevel, 0);
    EXPECT_EQ(def.chanceToSpawnWeaponBox, 0.f);
    EXPECT_EQ(def.currencies.currencyMultiplier, 0);
    EXPECT_EQ(def.ground.tilesSize, 0.f);
    EXPECT_EQ(def.player.maxMoveSpeed, 0.f);
    EXPECT_EQ(def.pets.attackDamages, 0);
    EXPECT_EQ(def.pets.maxSpeed, 0.f);

    EXPECT_TRUE(def.emptySectionPos.empty());
    EXPECT_TRUE(def.stars.empty());
    EXPECT_TRUE(def.endGameDef.rewardsDef.empty());
    EXPECT_TRUE(def.levels.empty());
    EXPECT_TRUE(def.levelsABTests.empty());
    EXPECT_TRUE(def.bossLevels.empty());
    EXPECT_TRUE(def.bossLevelsABTests.empty());
    EXPECT_TRUE(def.sections.empty());
    EXPECT_TRUE(def.bossSections.empty());
    EXPECT_FALSE(def.initialSection);
    EXPECT_FALSE(def.finalSection);
    EXPECT_FALSE(def.tutoAbTest);

    const DifficultyPoolElem elem;
    EXPECT_EQ(elem.weight, 1);
    EXPECT_EQ(elem.element, 0);

    const LevelDef level;
    EXPECT_EQ(level.levelCount, 0);
    EXPECT_EQ(level.sectionCount, 0);
    EXPECT_TRUE(level.randomDiffPool.empty());
    EXPECT_TRUE(level.randomDiffPoolAlt.empty());
    EXPECT_TRUE(level.forcedSections.empty());
}

// Adds nothing to its base; it only gives the tests a component type to attach and ask for its
// definition.
class Probe final : public CoreBehaviour {};

class CoreBehaviourTest : public ::testing::Test {
protected:
    // Returns the object it was given, so creating it and attaching its provider fit in one
    // expression.
    static engine::GameObject* WithProvider(engine::GameObject* go, CoreDef* def) {
        go->AddComponent<CoreDefProvider>()->coreDef = def;
        return go;
    }
    int Warnings() const { return log.Count(engine::LogLevel::Warning); }

    // Declared before the world, so it captures from before the world is built until after it is
    // destroyed.
    LogCapture log;
    engine::World world;
    CoreDef outer;
    CoreDef inner;
};

TEST_F(CoreBehaviourTest, FindsTheNearestProviderAmongItsAncestors) {
    // Root provides outer and Middle, below it, provides inner. Leaf meets Middle first on the way
    // up and gets inner; Sibling hangs directly under Root and gets outer.
    engine::GameObject* root = WithProvider(world.CreateGameObject("Root"), &outer);
    engine::GameObject* middle = WithProvider(world.CreateGameObject("Middle", &root->transform()), &inner);
    engine::GameObject* leaf = world.CreateGameObject("Leaf", &middle->transform());
    engine::GameObject* sibling = world.CreateGameObject("Sibling", &root->transform());

    EXPECT_EQ(leaf->AddComponent<Probe>()->CoreDef(), &inner);
    EXPECT_EQ(middle->AddComponent<Probe>()->CoreDef(), &inner);  // its own object comes first
    EXPECT_EQ(sibling->AddComponent<Probe>()->CoreDef(), &outer);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(CoreBehaviourTest, KeepsTheDefinitionItFoundFirst) {
    engine::GameObject* root = WithProvider(world.CreateGameObject("Root"), &outer);
    auto* probe = world.CreateGameObject("Leaf", &root->transform())->AddComponent<Probe>();
    ASSERT_EQ(probe->CoreDef(), &outer);

    // A new search would now return inner, so still getting outer shows that the first result was
    // stored.
    root->GetComponent<CoreDefProvider>()->coreDef = &inner;
    EXPECT_EQ(probe->CoreDef(), &outer);
}

TEST_F(CoreBehaviourTest, WithoutProviderWarnsAtEachAccessAndRetries) {
    engine::GameObject* loose = world.CreateGameObject("Loose");
    auto* probe = loose->AddComponent<Probe>();

    EXPECT_EQ(probe->CoreDef(), nullptr);
    // A failed search is not stored: the second call searches again and warns again, hence two
    // warnings.
    EXPECT_EQ(probe->CoreDef(), nullptr);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "CoreBehaviour should be a child of its CoreDefProvider"));

    engine::GameObject* root = WithProvider(world.CreateGameObject("Root"), &outer);
    // Once the object hangs under a provider, the same probe finds its definition, and the warning
    // count stays at 2.
    loose->transform().SetParent(&root->transform());
    EXPECT_EQ(probe->CoreDef(), &outer);
    EXPECT_EQ(Warnings(), 2);
}

}  // namespace
