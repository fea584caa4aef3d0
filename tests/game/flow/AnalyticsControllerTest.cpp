/*
 * Plays a win and then a loss, and separately a level with no enemies, and compares the analytics
 * logs with the expected text. Both tests seed the scene before the first Tick(), which prepares
 * the level, then end a played level through Win() or GameOver() and read what was written from
 * the fixture's file map.
 */
#include "game/flow/AnalyticsController.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "tests/game/support/AppSceneFixture.h"
#include "toolkit/version/VersionData.h"

namespace {

using namespace core_test;

using AnalyticsControllerTest = AppScene;

// The application books a win before the reporter hears of it (its listener was added at its creation),
// so the kill-ratio event names the level just won.
TEST_F(AnalyticsControllerTest, ReportsEachLevelsStartAndEndWithTheLevelJustWon) {
    auto record = std::make_unique<Pelk::Toolkit::VersionData>();
    record->VersionMajor = 2;
    record->VersionMinor = 15;
    record->VersionBuild = 3;
    engine::Assets::Add("Resources/Version", std::move(record));
    // The address of record only serves as a non-null pointer: unique_ptr skips its deleter for
    // null. The assets are thus cleared even when a failed ASSERT leaves the test early.
    const std::unique_ptr<void, void (*)(void*)> forget(&record, [](void*) { engine::Assets::Clear(); });
    Record().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 2);
    std::int64_t levelAtWin = -1;
    controller->onGameWon.AddListener([this, &levelAtWin] { levelAtWin = app->GetPlayerLevel(); });
    Tick();
    ASSERT_EQ(controller->CurrentLevelIdx(), 2);

    Play();
    Kill(3);
    controller->Win();
    const std::int64_t wonScore = controller->Score();
    ASSERT_EQ(wonScore, 3);
    EXPECT_EQ(levelAtWin, 3) << "raised before any later listener";

    app->Quit();
    ASSERT_EQ(controller->CurrentLevelIdx(), 3);
    Play();
    controller->GameOver();

    // Progression names count from one, so index 2 is level_3, while the kill ratio keeps index 2.
    // Its 0.6 is 3 kills out of 5. The build event joins only major and minor.
    EXPECT_EQ(
        fs.files["data/GameAnalytics.jsonl"],
        std::string("{\"event\":\"build\",\"build\":\"2.15\"}\n") +
            "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_3\"}\n"
            "{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"level_3\",\"score\":3}\n"
            "{\"event\":\"design\",\"eventId\":\"Level_Kill_Ratio_2\",\"value\":0.6}\n"
            "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_4\"}\n"
            "{\"event\":\"progression\",\"status\":\"fail\",\"progression\":\"level_4\",\"score\":0}\n");
    // gameStarted carries the level index (2, then 3); gameFinished carries the index plus one (3,
    // then 4), for the win and the loss alike.
    EXPECT_EQ(fs.files["data/PublisherEvents.jsonl"],
              "{\"event\":\"interstitialConditions\",\"delayBeforeFirst\":30,\"delayBetween\":30,"
              "\"gamesBetween\":3,"
              "\"delayAfterRewarded\":5,\"delayFirstAfterLaunch\":-1,\"delayAfterAppOpen\":-1}\n"
              "{\"event\":\"gameStarted\",\"level\":\"2\"}\n"
              "{\"event\":\"gameFinished\",\"won\":true,\"score\":3,\"level\":\"3\"}\n"
              "{\"event\":\"gameStarted\",\"level\":\"3\"}\n"
              "{\"event\":\"gameFinished\",\"won\":false,\"score\":0,\"level\":\"4\"}\n");
}

// With no enemies the ratio has a zero divisor, and 1.0 is expected in its place.
TEST_F(AnalyticsControllerTest, ALevelWithoutEnemiesCountsAsAllKilled) {
    controller->debugForcedLevel = {MakeSection("Empty", {.nearEnemies = 0, .farEnemies = 0})};
    Tick();
    ASSERT_EQ(controller->AiToKillLevel(), 0);
    Play();
    controller->Win();
    const std::string& lines = fs.files["data/GameAnalytics.jsonl"];
    EXPECT_TRUE(lines.ends_with("{\"event\":\"design\",\"eventId\":\"Level_Kill_Ratio_0\",\"value\":1.0}\n"))
        << lines;
}

}  // namespace
