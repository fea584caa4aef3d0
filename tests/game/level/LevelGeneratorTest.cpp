/*
 * Exercises the choice of sections for a level: which catalogue record an index maps to, how
 * sections are drawn from it, and how the fixed first and last sections frame the result. Each
 * test fills the fixture's `def`, runs the generator with a seeded random source and compares
 * section names, difficulties, log lines or the number of random steps. The generator is entered
 * at two points. `GenerateLevel` returns the framed level, while `GetLevelSectionList` returns the
 * sections between the frames. Tests that switch the difficulty flag use a derived fixture that
 * adds a world.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/level/Section.h"
#include "game/progression/ABFeatures.h"
#include "support/LogCapture.h"
#include "tests/game/support/TestFlags.h"

namespace {

using engine::RandomGenerator;
using testing_support::LogCapture;
using Tolvane::ABFeatures;
using Tolvane::CoreDef;
using Tolvane::DifficultyPoolElem;
using Tolvane::LevelDef;
using Tolvane::LevelGenerator;
using Tolvane::Section;
using Tolvane::SectionList;
using Names = std::vector<std::string>;

Names NamesOf(const SectionList& list) {
    Names names;
    for (const auto& s : list) names.push_back(s ? s->gameObject()->name : "<none>");
    return names;
}

// The forced list, last in the record, stays empty, so the sections have to be drawn. In each pool
// element the first number is the difficulty; the default pool asks for difficulty 0 alone.
LevelDef Drawn(int sectionCount, std::vector<DifficultyPoolElem> pool = {{0, 1}},
               std::vector<DifficultyPoolElem> alt = {}) {
    return {1, sectionCount, std::move(pool), std::move(alt), {}};
}

class LevelGeneratorTest : public ::testing::Test {
protected:
    /// A detached section template, as the asset database holds one.
    Section* MakeSection(const std::string& name, int difficulty = 0, int abDifficulty = -1) {
        // The vector may move its pointers when it grows, but the objects stay where they are, so
        // a returned `Section*` remains valid until the fixture is destroyed. The reference `go`
        // itself is good only until the next `emplace_back`.
        auto& go = templates.emplace_back(std::make_unique<engine::GameObject>(name));
        auto* section = go->AddComponent<Section>();
        section->difficulty = difficulty;
        // -1 stands for "no alternate difficulty"; 0 is a real alternate value.
        section->abTestDifferentDifficulty = abDifficulty;
        return section;
    }
    SectionList MakeSections(const std::string& prefix, int count, int difficulty = 0) {
        SectionList list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(MakeSection(prefix + std::to_string(i), difficulty));
        return list;
    }
    /// One forced-section record per level, each holding a marker section named `prefix` + its index.
    std::vector<LevelDef> MarkerCatalogue(const std::string& prefix, int count) {
        std::vector<LevelDef> levels;
        for (int i = 0; i < count; ++i) {
            // A forced section comes back unchanged, so the name in the result tells which record
            // the generator picked.
            levels.push_back({1, 1, {}, {}, {MakeSection(prefix + std::to_string(i))}});
        }
        return levels;
    }
    Names Generate(std::int64_t levelIdx, int seed, const SectionList& avoid = {},
                   const SectionList& force = {}) {
        // A new random source for each call makes the result depend on the seed and the arguments,
        // not on earlier calls in the same test.
        RandomGenerator random(seed);
        SectionList result;
        LevelGenerator::GenerateLevel(def, levelIdx, random, avoid, force, result);
        steps = random.StepCount();
        return NamesOf(result);
    }
    static bool Contains(const Names& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static bool Distinct(const Names& names) {
        return std::set<std::string>(names.begin(), names.end()).size() == names.size();
    }

    LogCapture log;
    // Owns the objects behind the section pointers in `def`. Members are destroyed in reverse
    // order, so `def` goes first and its lists do not outlive the sections.
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    // Tests that leave the boss period alone rely on its default of 10, which makes zero-based
    // indexes 9 and 19 boss levels.
    CoreDef def;
    // Random steps used by the latest `Generate` call; the next call overwrites it.
    std::uint64_t steps = 0;
};

// One row of the index mapping. `levelIdx` is zero-based and `record` is the name of the marker
// section expected back.
struct BossCase {
    const char* name;
    int bossEvery;
    std::int64_t levelIdx;
    bool boss;
    const char* record;
    friend void PrintTo(const BossCase& c, std::ostream* os) { *os << c.name; }
};

class BossMappingTest : public LevelGeneratorTest, public ::testing::WithParamInterface<BossCase> {};

// Boss levels are left out of the numbering of normal levels. With a period of 10, index 9 is boss
// 0, so index 10 becomes normal 9 and index 18 normal 17. Index 49 would be boss 4, but the
// catalogue holds three records, so the last one, Boss2, is used.
TEST_P(BossMappingTest, LevelIndexSelectsCatalogueAndRecord) {
    def.numberOfNormalLevelsForBoss = GetParam().bossEvery;
    def.levels = MarkerCatalogue("Normal", 25);
    def.bossLevels = MarkerCatalogue("Boss", 3);

    EXPECT_EQ(LevelGenerator::IsLevelBoss(def, GetParam().levelIdx), GetParam().boss);
    RandomGenerator random(1);
    EXPECT_EQ(NamesOf(LevelGenerator::GetLevelSectionList(def, GetParam().levelIdx, random, {})),
              Names{GetParam().record});
}

// The edge rows matter most when the arithmetic changes. A period of 0 means no bosses and cannot
// serve as a divisor, a period of 1 makes index 2 the third boss, and adding 1 to INT64_MAX
// overflows a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, BossMappingTest,
                         ::testing::Values(BossCase{"FirstLevel", 10, 0, false, "Normal0"},
                                           BossCase{"NinthLevel", 10, 8, false, "Normal8"},
                                           BossCase{"TenthLevelIsTheFirstBoss", 10, 9, true, "Boss0"},
                                           BossCase{"EleventhLevelIsNormalNine", 10, 10, false, "Normal9"},
                                           BossCase{"NineteenthLevel", 10, 18, false, "Normal17"},
                                           BossCase{"TwentiethLevelIsTheSecondBoss", 10, 19, true, "Boss1"},
                                           BossCase{"BossPastTheEndRepeatsTheLast", 10, 49, true, "Boss2"},
                                           BossCase{"NoBossWithZero", 0, 9, false, "Normal9"},
                                           BossCase{"NoBossWithZeroLater", 0, 19, false, "Normal19"},
                                           BossCase{"EveryLevelBossWithOne", 1, 2, true, "Boss2"},
                                           // The index after the largest is a multiple of 8 and not of 10.
                                           BossCase{"LargestIndexIsABoss", 8, INT64_MAX, true, "Boss2"},
                                           BossCase{"LargestIndexIsNormal", 10, INT64_MAX, false,
                                                    "Normal24"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct FramingCase {
    const char* name;
    bool initial;
    bool final;
    bool fromForceList;
    friend void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
};

class ForcedSectionsTest : public LevelGeneratorTest, public ::testing::WithParamInterface<FramingCase> {};

// The forced list may come from the level record or from the caller's argument, and both routes
// must give the same framed result. Zero steps shows that the random source is left untouched, so
// forcing sections does not shift later draws from it.
TEST_P(ForcedSectionsTest, FramedForcedListWhateverTheSeedWithoutDraws) {
    if (GetParam().initial) def.initialSection = MakeSection("Initial");
    if (GetParam().final) def.finalSection = MakeSection("Final");
    // These are decoys: a generator that drew sections despite the forced list would put "Random"
    // names in the result.
    def.sections = MakeSections("Random", 4);
    const SectionList forced = {MakeSection("ForcedA"), MakeSection("ForcedB")};
    // The count of 4 has no effect once sections are forced: the unframed cases expect just the
    // two forced names.
    LevelDef level = Drawn(4);
    if (!GetParam().fromForceList) level.forcedSections = forced;
    def.levels = {level};

    Names expected;
    if (GetParam().initial) expected.push_back("Initial");
    expected.insert(expected.end(), {"ForcedA", "ForcedB"});
    if (GetParam().final) expected.push_back("Final");
    for (int seed : {1, 7, 123}) {
        EXPECT_EQ(Generate(0, seed, {}, GetParam().fromForceList ? forced : SectionList{}), expected);
        EXPECT_EQ(steps, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForcedSectionsTest,
                         ::testing::Values(FramingCase{"CatalogueBare", false, false, false},
                                           FramingCase{"CatalogueFramed", true, true, false},
                                           FramingCase{"CatalogueInitialOnly", true, false, false},
                                           FramingCase{"ForceListBare", false, false, true},
                                           FramingCase{"ForceListFramed", true, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// `drawn` is `sectionCount` less the framing sections present, and not below zero.
struct CountCase {
    const char* name;
    bool initial;
    bool final;
    int sectionCount;
    std::size_t drawn;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class SectionCountTest : public LevelGeneratorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SectionCountTest, CountIncludesTheFramingSections) {
    const CountCase& p = GetParam();
    if (p.initial) def.initialSection = MakeSection("Initial");
    if (p.final) def.finalSection = MakeSection("Final");
    // Six sections for at most three draws leave four candidates at the last draw, so the step
    // count checked below does not depend on how a single candidate is handled.
    def.sections = MakeSections("Random", 6);
    def.levels = {Drawn(p.sectionCount)};

    const Names names = Generate(0, 42);
    const std::size_t framing = (p.initial ? 1u : 0u) + (p.final ? 1u : 0u);
    // Must stop the test on failure, because `front`, `back` and the iterator arithmetic below
    // need a list that holds at least the framing sections.
    ASSERT_EQ(names.size(), p.drawn + framing);
    EXPECT_EQ(names.front() == "Initial", p.initial);
    EXPECT_EQ(names.back() == "Final", p.final);
    const Names drawn(names.begin() + (p.initial ? 1 : 0), names.end() - (p.final ? 1 : 0));
    EXPECT_TRUE(Distinct(drawn));
    for (const auto& n : drawn) EXPECT_EQ(n.rfind("Random", 0), 0u) << n;
    // One weighted difficulty draw and one list draw (several candidates each time) per drawn section.
    EXPECT_EQ(steps, 2 * p.drawn);
}

// Five sections with both frames leave 5 - 2 = 3 to draw. A count of 1 with both frames gives -1,
// which is treated as 0, and the level still gets both frames, so it ends up longer than its
// count.
INSTANTIATE_TEST_SUITE_P(Cases, SectionCountTest,
                         ::testing::Values(CountCase{"FiveFramedDrawsThree", true, true, 5, 3},
                                           CountCase{"TwoFramedDrawsNone", true, true, 2, 0},
                                           CountCase{"OneFramedDrawsNone", true, true, 1, 0},
                                           CountCase{"InitialOnly", true, false, 3, 2},
                                           CountCase{"FinalOnly", false, true, 3, 2},
                                           CountCase{"Unframed", false, false, 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

struct AltPoolCase {
    const char* name;
    bool initial;
    int sectionCount;
    bool useAlt;
    std::vector<int> difficulties;
    friend void PrintTo(const AltPoolCase& c, std::ostream* os) { *os << c.name; }
};

class AltPoolTest : public LevelGeneratorTest, public ::testing::WithParamInterface<AltPoolCase> {};

// Position parity picks the pool: even positions use the main pool (difficulty 1), odd ones the
// alternate (difficulty 2). An initial section takes position 0, so the first draw is at position
// 1 and the sequence starts 2, 1. Without one it starts 1, 2. An empty alternate pool leaves all
// positions to the main one.
TEST_P(AltPoolTest, OddPositionsDrawFromTheAlternatePool) {
    const AltPoolCase& p = GetParam();
    // Difficulty 9 is in neither pool, so it would stand out if the initial section were part of
    // the returned list. It only shifts the positions and uses up one of the count.
    if (p.initial) def.initialSection = MakeSection("Initial", 9);
    // Three sections per difficulty are just enough: the unframed alternating case draws
    // difficulty 1 three times. With fewer, a refill would log the message that the test rules out
    // at its end.
    def.sections = MakeSections("One", 3, 1);
    const SectionList two = MakeSections("Two", 3, 2);
    def.sections.insert(def.sections.end(), two.begin(), two.end());
    def.levels = {
        Drawn(p.sectionCount, {{1, 1}},
              p.useAlt ? std::vector<DifficultyPoolElem>{{2, 1}} : std::vector<DifficultyPoolElem>{})};

    RandomGenerator random(5);
    std::vector<int> difficulties;
    for (const auto& s : LevelGenerator::GetLevelSectionList(def, 0, random, {})) {
        difficulties.push_back(s->difficulty);
    }
    EXPECT_EQ(difficulties, p.difficulties);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "No more section"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AltPoolTest,
    ::testing::Values(AltPoolCase{"PositionsCountTheInitialSection", true, 5, true, {2, 1, 2, 1}},
                      AltPoolCase{"PositionsFromZero", false, 5, true, {1, 2, 1, 2, 1}},
                      AltPoolCase{"EmptyAlternateIsNotUsed", false, 3, false, {1, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// Four draws from four sections succeed without a repeat only if each drawn section leaves the
// pool.
TEST_F(LevelGeneratorTest, NoRepetitionWhileThePoolLasts) {
    def.sections = MakeSections("S", 4);
    def.levels = {Drawn(4)};
    for (int seed = 1; seed <= 20; ++seed) EXPECT_TRUE(Distinct(Generate(0, seed))) << "seed " << seed;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "No more section"));
}

// Six draws from four sections: the first four empty the pool, the fifth finds nothing and
// triggers one refill, and the sixth uses what is left of it. Names five and six may repeat
// earlier ones but not each other.
TEST_F(LevelGeneratorTest, ExhaustedDifficultyRefillsFromTheNormalList) {
    def.sections = MakeSections("S", 4);
    def.levels = {Drawn(6)};
    for (int seed = 1; seed <= 10; ++seed) {
        // Without this, lines from earlier seeds would add up and break the check for exactly one
        // line per run.
        log.lines.clear();
        const Names names = Generate(0, seed);
        ASSERT_EQ(names.size(), 6u);
        EXPECT_TRUE(Distinct(Names(names.begin(), names.begin() + 4))) << "seed " << seed;
        EXPECT_NE(names[4], names[5]) << "seed " << seed;  // the refilled pool loses what it gives too
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No more section with diff 0"));
    }
}

// Index 9 is a boss level whose pool asks for difficulty 1, while the only boss section has
// difficulty 0. The refill therefore takes from `def.sections`, not from `bossSections`. As that
// list does have the difficulty, no warning is logged.
TEST_F(LevelGeneratorTest, BossLevelRefillsFromTheNormalList) {
    def.levels = {Drawn(1)};
    def.bossLevels = {Drawn(3, {{1, 1}})};
    def.bossSections = {MakeSection("Boss", 0)};
    def.sections = MakeSections("Normal", 2, 1);

    for (const auto& name : Generate(9, 3)) EXPECT_EQ(name.rfind("Normal", 0), 0u) << name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No more section with diff 1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Index 12 has one boss level before it (index 9), hence normal level 11. The catalogue has a
// single record, so that record is used, yet the warning names level 11 and not the record's
// position. Each of the two draws fails to find difficulty 7 and warns separately.
TEST_F(LevelGeneratorTest, UnknownDifficultyIsReportedWithTheNormalLevelIndex) {
    def.sections = MakeSections("S", 3, 0);
    def.levels = {Drawn(2, {{7, 1}})};

    const Names names = Generate(12, 9);  // with a boss every 10 levels, level 12 is normal level 11
    ASSERT_EQ(names.size(), 2u);
    for (const auto& n : names) EXPECT_EQ(n.rfind("S", 0), 0u) << n;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No more section with diff 7"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "No section with difficulty 7 found, referenced in level 11. Will use random other "
                     "difficulty"));
}

struct AvoidCase {
    const char* name;
    int avoided;
    int sectionCount;
    bool removed;
    friend void PrintTo(const AvoidCase& c, std::ostream* os) { *os << c.name; }
};

class AvoidanceTest : public LevelGeneratorTest, public ::testing::WithParamInterface<AvoidCase> {};

// Avoided sections are removed only if the pool is strictly larger than the avoided count plus the
// section count. With six sections, 3 + 2 = 5 removes them, while 4 + 2 and 3 + 3 both equal 6 and
// leave the pool whole.
TEST_P(AvoidanceTest, LastWonSectionsAreLeftOutOnlyWhileThePoolIsLargeEnough) {
    def.sections = MakeSections("S", 6);
    def.levels = {Drawn(GetParam().sectionCount)};
    const SectionList avoid(def.sections.begin(), def.sections.begin() + GetParam().avoided);
    const Names avoidNames = NamesOf(avoid);

    bool anyAvoidedDrawn = false;
    // Many seeds are needed because a single level can miss the avoided sections by luck. With
    // four of six avoided and two uniform draws, that chance is 2/6 x 1/5 = 1/15 per seed.
    for (int seed = 1; seed <= 40; ++seed) {
        for (const auto& n : Generate(0, seed, avoid))
            anyAvoidedDrawn = anyAvoidedDrawn || Contains(avoidNames, n);
    }
    EXPECT_EQ(anyAvoidedDrawn, !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AvoidanceTest,
                         ::testing::Values(AvoidCase{"PoolLargerThanAvoidedPlusCount", 3, 2, true},
                                           AvoidCase{"PoolEqualToAvoidedPlusCount", 4, 2, false},
                                           AvoidCase{"LongerLevelKeepsThePool", 3, 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

class DifferentDifficultyTest : public LevelGeneratorTest {
protected:
    // Must be declared before `flags`, which is constructed from it and destroyed ahead of it.
    engine::World world;
    game_test::TestFlags flags{world};
};

struct DifficultyCase {
    const char* name;
    bool flagOn;
    int difficulty;
    int abDifficulty;
    int expected;
    friend void PrintTo(const DifficultyCase& c, std::ostream* os) { *os << c.name; }
};

class SectionDifficultyTest : public DifferentDifficultyTest,
                              public ::testing::WithParamInterface<DifficultyCase> {};

// The alternate value applies only when the flag is on and the value is not -1. The last row
// guards against testing it for non-zero: an alternate of 0 must replace difficulty 2.
TEST_P(SectionDifficultyTest, AlternateDifficultyAppliesWithTheFlag) {
    const DifficultyCase& p = GetParam();
    if (p.flagOn) flags.Set({ABFeatures::FEAT_DIFFERENT_DIFFICULTY});
    EXPECT_EQ(MakeSection("S", p.difficulty, p.abDifficulty)->GetDifficulty(), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionDifficultyTest,
                         ::testing::Values(DifficultyCase{"FlagOffKeepsDifficulty", false, 1, 3, 1},
                                           DifficultyCase{"FlagOnUsesTheAlternate", true, 1, 3, 3},
                                           DifficultyCase{"FlagOnMinusOneKeepsDifficulty", true, 1, -1, 1},
                                           DifficultyCase{"FlagOnAlternateZero", true, 2, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CatalogueCase {
    const char* name;
    bool flagOn;
    std::int64_t levelIdx;
    const char* record;
    friend void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }
};

class ABCatalogueTest : public DifferentDifficultyTest,
                        public ::testing::WithParamInterface<CatalogueCase> {};

// The flag changes the catalogue but not the index mapping: index 1 is normal record 1 and index
// 19 is boss record 1 in either state.
TEST_P(ABCatalogueTest, FlagSwapsBothCatalogues) {
    if (GetParam().flagOn) flags.Set({ABFeatures::FEAT_DIFFERENT_DIFFICULTY});
    def.levels = MarkerCatalogue("Normal", 3);
    def.levelsABTests = MarkerCatalogue("NormalAB", 3);
    def.bossLevels = MarkerCatalogue("Boss", 2);
    def.bossLevelsABTests = MarkerCatalogue("BossAB", 2);
    RandomGenerator random(1);
    EXPECT_EQ(NamesOf(LevelGenerator::GetLevelSectionList(def, GetParam().levelIdx, random, {})),
              Names{GetParam().record});
}

INSTANTIATE_TEST_SUITE_P(Cases, ABCatalogueTest,
                         ::testing::Values(CatalogueCase{"NormalFlagOff", false, 1, "Normal1"},
                                           CatalogueCase{"NormalFlagOn", true, 1, "NormalAB1"},
                                           CatalogueCase{"BossFlagOff", false, 19, "Boss1"},
                                           CatalogueCase{"BossFlagOn", true, 19, "BossAB1"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Drawing compares the pool with the difficulty in force, not the stored one. With the flag off
// only "Plain" has difficulty 2, so the second draw needs a refill and returns it again. With the
// flag on "Switched" counts as 2 as well, and both are used without a refill.
TEST_F(DifferentDifficultyTest, DrawsMatchTheDifficultyInForce) {
    def.sections = {MakeSection("Switched", 1, 2), MakeSection("Plain", 2)};
    def.levels = {Drawn(2, {{2, 1}})};
    // With the flag on, levels are read from this catalogue, so it needs the same record for the
    // two runs to be comparable.
    def.levelsABTests = def.levels;

    EXPECT_EQ(Generate(0, 4), (Names{"Plain", "Plain"}));  // the pool runs dry and is refilled
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No more section with diff 2"));

    log.lines.clear();
    flags.Set({ABFeatures::FEAT_DIFFERENT_DIFFICULTY});
    const Names names = Generate(0, 4);
    // The seed decides the order of the two, so only their presence is checked.
    EXPECT_TRUE(Contains(names, "Switched") && Contains(names, "Plain"));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
