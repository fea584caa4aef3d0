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

/// The first launch plays 11 levels in this process: ten won and one lost (the fourth, played again), with
/// a few coins caught in each; it ends once the last win is booked, before the next level starts. Until the game can play itself, wins, losses and caught coins go through
/// the core controller (its coin counter books a coin as a caught coin pickup does); with an autoplay
/// mode this becomes one headless run of the game, `--headless --autoplay --frames N --data-dir DIR`, and
/// the progress to expect is read from the record it leaves (SavedProgress).
Progress PlayFirstLaunch(const fs::path& dir) {
    app_test::GameLaunch game(dir);
    game.menus->autoStart = true;
    game.menus->endPause = 0.1f;
    Progress won;
    for (int played = 0; played < 11; ++played) {
        EXPECT_TRUE(game.RunUntilPlaying()) << "level " << played;
        EXPECT_EQ(game.core->CurrentLevelIdx(), won.playerLevel);
        const int caught = 1 + played % 3;
        for (int i = 0; i < caught; ++i) game.core->currenciesController.WinCurrency(1, nullptr);
        won.coins += caught;
        if (played == 3) {
            game.core->GameOver();
        } else {
            game.core->Win();
            ++won.playerLevel;
        }
    }
    EXPECT_EQ(game.app->GetPlayerLevel(), won.playerLevel);
    EXPECT_EQ(game.app->GetCurrencies(), won.coins);
    return won;
}

class ProgressAcrossLaunchesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }

    testing_support::LogCapture log_;
};

TEST_F(ProgressAcrossLaunchesTest, TheNextLaunchContinuesAtTheSavedLevelWithTheCoinsWon) {
    const fs::path dir = app_test::FreshFolder("arcade-progress-across-launches");
    const Progress won = PlayFirstLaunch(dir);
    ASSERT_EQ(won.playerLevel, 10);
    EXPECT_EQ(SavedProgress(dir).playerLevel, won.playerLevel);
    EXPECT_EQ(SavedProgress(dir).coins, won.coins);
    const std::size_t firstLaunchEvents = Lines(dir / "GameAnalytics.jsonl").size();

    const auto [code, out] = testing_support::RunGame(
        {"--headless", "--frames", "3", "--data-dir", dir.string(), "--content", CONTENT_DIR});
    ASSERT_EQ(code, 0) << out;
    const std::vector<std::string> analytics = Lines(dir / "GameAnalytics.jsonl");
    ASSERT_EQ(analytics.size(), firstLaunchEvents + 2) << "the build and the level's start";
    EXPECT_EQ(analytics.back(), "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_11\"}");
    EXPECT_EQ(Lines(dir / "PublisherEvents.jsonl").back(), "{\"event\":\"gameStarted\",\"level\":\"10\"}");
    EXPECT_EQ(SavedProgress(dir).playerLevel, 10);
    EXPECT_EQ(SavedProgress(dir).coins, won.coins);
}

}  // namespace
