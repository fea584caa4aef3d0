// Progress lasts: levels played in one launch are booked in the data folder, and the next launch of the
// game continues at the saved player level with the coins won.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFirstLaunchSeconds = 300;

struct Progress {
    std::int64_t playerLevel = 0;
    std::int64_t coins = 0;
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The player level and coins of the saved record in `dir`.
Progress SavedProgress(const fs::path& dir) {
    std::ifstream in(dir / "SavedData.json");
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    Progress saved;
    if (!record.is_object()) return saved;
    const nlohmann::json& keys = record["inventory"]["keys"];
    const nlohmann::json& values = record["inventory"]["values"];
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        const int category = keys[i]["type"].get<int>();
        if (category == 0) saved.coins = values[i].get<std::int64_t>();
        if (category == 11) saved.playerLevel = values[i].get<std::int64_t>();
    }
    return saved;
}

/// The first launch is one headless autoplay run of ten levels in the data folder: the bot plays them with
/// the game's rules and every level ends booked before the run stops (the next level is prepared, not
/// started). What the run printed must agree with the record it leaves: a player level for every level won,
/// and every coin caught in play banked (a lost level is played again and its coins are kept). The seed is
/// not a pick: the bot wins most of the first ten levels with any seed and ends each before the time limit,
/// and one win is all this needs.
Progress PlayFirstLaunch(const fs::path& dir) {
    // Won levels run their course (some 300 s of play in all): a sanitizer build needs more than a minute.
    const auto [code, out] =
        testing_support::RunGame({"--headless", "--autoplay", "--levels", "10", "--seed", "12", "--data-dir",
                                  dir.string(), "--content", CONTENT_DIR},
                                 kFirstLaunchSeconds);
    EXPECT_EQ(code, 0) << out;
    Progress played;
    int levels = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("level=", 0) != 0) continue;
        ++levels;
        if (line.find(" result=won ") != std::string::npos) ++played.playerLevel;
        const std::size_t coins = line.find(" coins=");
        if (coins != std::string::npos) played.coins += std::stoll(line.substr(coins + 7));
    }
    EXPECT_EQ(levels, 10) << out;
    const Progress saved = SavedProgress(dir);
    EXPECT_EQ(saved.playerLevel, played.playerLevel) << out;
    // A level's line is printed as it is won or lost; coins still flying to the character then are caught
    // and banked after it, so the record may hold a few more, never fewer.
    EXPECT_GE(saved.coins, played.coins) << out;
    EXPECT_LE(saved.coins, played.coins + 10 * levels) << out;
    return saved;
}

class ProgressAcrossLaunchesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }

    testing_support::LogCapture log_;
};

TEST_F(ProgressAcrossLaunchesTest, TheNextLaunchContinuesAtTheSavedLevelWithTheCoinsWon) {
    const fs::path dir = app_test::FreshFolder("arcade-progress-across-launches");
    const Progress won = PlayFirstLaunch(dir);
    ASSERT_GE(won.playerLevel, 1);
    EXPECT_EQ(SavedProgress(dir).playerLevel, won.playerLevel);
    EXPECT_EQ(SavedProgress(dir).coins, won.coins);
    const std::size_t firstLaunchEvents = Lines(dir / "GameAnalytics.jsonl").size();

    const auto [code, out] = testing_support::RunGame(
        {"--headless", "--frames", "3", "--data-dir", dir.string(), "--content", CONTENT_DIR});
    ASSERT_EQ(code, 0) << out;
    const std::vector<std::string> analytics = Lines(dir / "GameAnalytics.jsonl");
    ASSERT_EQ(analytics.size(), firstLaunchEvents + 2) << "the build and the level's start";
    EXPECT_EQ(analytics.back(), "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_" +
                                    std::to_string(won.playerLevel + 1) + "\"}");
    EXPECT_EQ(Lines(dir / "PublisherEvents.jsonl").back(),
              "{\"event\":\"gameStarted\",\"level\":\"" + std::to_string(won.playerLevel) + "\"}");
    EXPECT_EQ(SavedProgress(dir).playerLevel, won.playerLevel);
    EXPECT_EQ(SavedProgress(dir).coins, won.coins);
}

}  // namespace
