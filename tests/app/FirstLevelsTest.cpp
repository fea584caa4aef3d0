// The first levels introduce the game: a newcomer who holds the finger down, runs round a wide circle and
// lets the wave go whenever it is charged (the naive autoplay policy) wins each of the first three levels
// at the first try, whatever the seed draws for them.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/GameProcess.h"

namespace {

class FirstLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(FirstLevelsTest, ANewcomersPlayWinsTheFirstThreeLevels) {
    const auto [code, out] =
        testing_support::RunGame({"--headless", "--autoplay", "--policy", "naive", "--level", "0", "--levels",
                                  "3", "--seed", std::to_string(GetParam()), "--content", CONTENT_DIR});
    ASSERT_EQ(code, 0) << out;
    std::istringstream lines(out);
    int level = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("level=", 0) != 0) continue;
        // A lost level would be played again: the three lines are levels 0, 1 and 2 only if each was won.
        EXPECT_EQ(line.rfind("level=" + std::to_string(level) + " result=won ", 0), 0u) << line;
        ++level;
    }
    EXPECT_EQ(level, 3) << out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstLevelsTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
