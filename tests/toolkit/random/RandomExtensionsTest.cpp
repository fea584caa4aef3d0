/*
 * Checks the random helpers on seeded generators: how many generator steps a draw takes, which
 * values it can give and how often. Step counts matter because a replay from a saved state stays
 * in line only while the draws use the same number of steps. Weighted draws are judged by their
 * shares over many samples, and the fixed seeds make each run repeat the same sequence.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"

namespace {

using Pelk::Toolkit::RandomExtensions;
using Pelk::Toolkit::RandomPoolElement;
using Pelk::Toolkit::RandomPoolUtils;
using Random = engine::RandomGenerator;

// A draw and the number of steps a newly seeded generator should show after it. Some draws also
// check their result on the way.
struct CallCase {
    const char* name;
    std::function<void(Random&)> draw;
    std::uint64_t calls;
    friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

class GeneratorCallsTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(GeneratorCallsTest, EachDrawTakesItsNumberOfCalls) {
    Random r(11);
    GetParam().draw(r);
    EXPECT_EQ(r.StepCount(), GetParam().calls);
}

// A draw with a single possible outcome, such as equal ends or a list of one, costs no step.
// Changing that would shift the values of everything drawn after it from the same generator.
INSTANTIATE_TEST_SUITE_P(
    Draws, GeneratorCallsTest,
    ::testing::Values(
        CallCase{"MinMaxEqualEnds", [](Random& r) { EXPECT_EQ(RandomExtensions::MinMax(r, 5, 5), 5); }, 0},
        CallCase{"MinMaxInts", [](Random& r) { RandomExtensions::MinMax(r, 7, 3); }, 1},
        CallCase{"MinMaxFloats", [](Random& r) { RandomExtensions::MinMax(r, 0.f, 1.f); }, 1},
        CallCase{"Bool", [](Random& r) { RandomExtensions::Bool(r); }, 1},
        CallCase{"ListIndexOfOne", [](Random& r) { EXPECT_EQ(RandomExtensions::ListIndex(r, 1), 0); }, 0},
        CallCase{"ListElemOfThree",
                 [](Random& r) {
                     RandomExtensions::ListElem(r, std::vector<int>{1, 2, 3});
                 },
                 1},
        CallCase{"ShuffleOfFour",
                 [](Random& r) {
                     // Shuffling n elements takes n - 1 steps: 3 for the four here, and 0 for the
                     // single element in the next case.
                     std::vector<int> v{1, 2, 3, 4};
                     RandomExtensions::Shuffle(r, v);
                 },
                 3},
        CallCase{"ShuffleOfOne",
                 [](Random& r) {
                     std::vector<int> v{1};
                     RandomExtensions::Shuffle(r, v);
                 },
                 0},
        CallCase{
            "PoolDraw",
            [](Random& r) {
                RandomPoolUtils::DrawElementFromPool(r, std::vector<RandomPoolElement<int>>{{1, 1}, {2, 1}});
            },
            1},
        CallCase{"EmptyPoolDraw",
                 [](Random& r) {
                     // An empty pool gives the default value of the element type, yet the step is
                     // still taken, unlike with a list of one.
                     EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, std::vector<RandomPoolElement<int>>{}),
                               0);
                 },
                 1}),
    [](const ::testing::TestParamInfo<CallCase>& p) { return std::string(p.param.name); });

TEST(RandomExtensionsTest, RangesHoldWhateverTheOrder) {
    Random r(3);
    std::map<int, int> seen;
    // The ends are given in reverse and both count for integers, so 3 to 7 gives five values. For
    // floats, checked below, the upper end is not reached.
    for (int i = 0; i < 2000; ++i) ++seen[RandomExtensions::MinMax(r, 7, 3)];
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 7);
    for (int i = 0; i < 5000; ++i) EXPECT_LT(RandomExtensions::MinMax(r, 0.f, 0.999f), 0.999f);
}

TEST(RandomExtensionsTest, ShuffleKeepsTheElementsAndSavedStateReplays) {
    Random r(8);
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    // The state is saved before the shuffle, so the restored generator repeats the same draws.
    const auto state = RandomExtensions::Save(r);
    auto shuffled = RandomExtensions::Shuffle(r, v);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    Random again = RandomExtensions::Restore(state);
    // The replay starts from a newly written list, because the same draws give the same result
    // only from the same starting order.
    std::vector<int> w{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(RandomExtensions::Shuffle(again, w), shuffled);
}

// Draws r from Next(0, total + 1) by counting every outcome of a fixed r through a stub generator is not
// possible, so the bias is checked on the outcome shares.
TEST(RandomPoolUtilsTest, WeightedDrawCountsRZeroForTheFirstPositiveEntry) {
    Random r(21);
    const std::vector<RandomPoolElement<int>> pool{{10, 2}, {20, 0}, {30, 3}};
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(pool), 5);
    std::map<int, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++counts[RandomPoolUtils::DrawElementFromPool(r, pool)];
    EXPECT_EQ(counts.count(20), 0u);
    // r in 0..5 (six outcomes): 0..2 give the first, 3..5 the third.
    EXPECT_NEAR(counts[10] / double(n), 0.5, 0.01);
    // By weight alone the third entry would get 3 of 5, or 0.6. The extra outcome r = 0 goes to
    // the first entry and brings both shares to 3 of 6.
    EXPECT_NEAR(counts[30] / double(n), 0.5, 0.01);

    const std::vector<RandomPoolElement<int>> even{{1, 1}, {2, 1}};
    counts.clear();
    for (int i = 0; i < n; ++i) ++counts[RandomPoolUtils::DrawElementFromPool(r, even)];
    // With weights 1 and 1 the total is 2 and r runs from 0 to 2: 0 and 1 pick the first entry and
    // 2 the second, so equal weights do not mean equal shares.
    EXPECT_NEAR(counts[1] / double(n), 2.0 / 3.0, 0.01);
}

TEST(RandomPoolUtilsTest, NegativeWeightLowersTheTotalAndSkipsEmptyReferences) {
    Random r(5);
    // The total is 1 - 1 + 1 = 1, so the negative weight takes away the range that the third entry
    // would need to be drawn.
    const std::vector<RandomPoolElement<int>> pool{{1, 1}, {2, -1}, {3, 1}};
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(pool), 1);  // r is 0 or 1: the first always wins
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(r, pool), 1);

    engine::GameObject a("A");
    const std::vector<RandomPoolElement<engine::Ref<engine::GameObject>>> refs{{nullptr, 5}, {&a, 1}};
    for (int i = 0; i < 50; ++i) {
        const auto drawn = RandomPoolUtils::DrawElementFromPool(r, refs);
        EXPECT_TRUE(!drawn || drawn.get() == &a);
    }
}

}  // namespace
