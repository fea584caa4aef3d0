/*
 * Checks that random draws are repeatable and stay in range, for generators held as objects and
 * for the global Random. Sequences are compared by seeding twice or by restoring a saved state.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace {

TEST(RandomGeneratorTest, OneSeedOneSequence) {
    engine::RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Next();
        EXPECT_EQ(x, b.Next());
        // Two seeds may agree on a single draw, so one difference in 100 is enough. The |=
        // evaluates c.Next() in each pass, which keeps c level with a and b.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGeneratorTest, RangesAndOneStepPerDraw) {
    engine::RandomGenerator g(7);
    for (int i = 0; i < 10000; ++i) {
        const int n = g.Next();
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 0x7FFFFFFF);
        const int m = g.Next(10);
        EXPECT_GE(m, 0);
        EXPECT_LT(m, 10);
        const int r = g.Next(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        const double d = g.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // Four draws in each of 10000 passes make 40000 steps, so every kind of draw costs exactly
    // one.
    EXPECT_EQ(g.StepCount(), 40000u);
    EXPECT_EQ(g.Next(5, 5), 5);
    EXPECT_EQ(g.Next(0), 0);
    // An empty range returns its lower bound but still takes a step: 40000 + 2.
    EXPECT_EQ(g.StepCount(), 40002u);
}

TEST(RandomGeneratorTest, SavedStateContinuesTheSequence) {
    engine::RandomGenerator g(99);
    g.Next();
    const auto state = g.SaveState();
    engine::RandomGenerator restored(1);
    ASSERT_TRUE(restored.RestoreState(state));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.Next(), restored.Next());
    EXPECT_FALSE(restored.RestoreState({1, 2, 3}));
}

TEST(GlobalRandomTest, SeededRangesAndShapes) {
    engine::Random::InitState(5);
    const float first = engine::Random::value();
    engine::Random::InitState(5);
    EXPECT_EQ(engine::Random::value(), first);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const float v = engine::Random::value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        const int k = engine::Random::Range(2, 5);
        ints.insert(k);
        EXPECT_LE(glm::length(engine::Random::insideUnitCircle()), 1.0001f);
        EXPECT_LE(glm::length(engine::Random::insideUnitSphere()), 1.0001f);
    }
    // The upper bound is exclusive for integers, so 5 must not appear.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
}

}  // namespace
