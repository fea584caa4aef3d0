/*
 * Plays short levels through the core controller and compares the event lines that the local
 * analytics and publisher services write. Both services share one in-memory file system with the
 * saved record, whose level index supplies the numbers in the events. The order of the win
 * listeners matters: the index goes up before the reporter reads it, so numbers reported at a win
 * are worked out from the raised index.
 */
#include "game/flow/AnalyticsController.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/progression/SavedDataController.h"
#include "sdk/LocalGameAnalytics.h"
#include "sdk/LocalPublisherServices.h"
#include "tests/game/CoreSceneFixture.h"

namespace {

using namespace core_test;

/// The core scene with the local SDK stand-ins installed on a memory data folder, a saved record and the
/// analytics reporter wired to the core controller.
class AnalyticsControllerTest : public CoreScene {
protected:
    AnalyticsControllerTest() : gameAnalytics(fs, "data"), publisher(fs, "data") {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
        engine::Services::SetAnalytics(&gameAnalytics);
        engine::Services::SetPublisher(&publisher);
        saved = world.CreateGameObject("Saved")->AddComponent<SavedDataController>();
        saved->dataPath = "SavedData.json";
        auto* reporter = world.CreateGameObject("Analytics")->AddComponent<AnalyticsController>();
        reporter->coreGame = controller;
        reporter->savedDataController = saved;
    }
    ~AnalyticsControllerTest() override {
        // The services and file system are installed globally by pointer. They are taken out here
        // because the members they point to are destroyed right after this body.
        engine::Services::SetAnalytics(nullptr);
        engine::Services::SetPublisher(nullptr);
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
    }
    // Gives a reference into the saved inventory, so incrementing it changes the record itself.
    // The result of Find is dereferenced directly, so the tests set a count for this index first.
    std::int64_t& PlayerLevel() { return *saved->SavedData().inventory.Find(SavedDataTUType::LEVEL_IDX); }

    // Declared before the two services built on it, so it is constructed first and outlives them.
    engine::MemoryFileSystem fs;
    sdk::LocalGameAnalytics gameAnalytics;
    sdk::LocalPublisherServices publisher;
    SavedDataController* saved = nullptr;
};

TEST_F(AnalyticsControllerTest, ReportsEachLevelsStartAndEndWithTheLevelJustWon) {
    saved->SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 2);
    // The application books the win first: its listener is added at creation, the reporter's at Start.
    controller->onGameWon.AddListener([this] { ++PlayerLevel(); });
    Tick();

    Warmup(2);
    controller->Go();
    // Only the near enemies die, which keeps the kill ratio below 1: the event expected further
    // down carries 0.6.
    for (AI* ai : EnemiesOf("Near"))
        ai->damageable->TakeDamages(100, nullptr, false);
    Tick();
    controller->Win();
    const std::int64_t wonScore = controller->Score();
    // A score above zero keeps the won level's events distinct from the lost level's, which report
    // 0.
    ASSERT_GT(wonScore, 0);
    EXPECT_EQ(PlayerLevel(), 3);

    Warmup(3);
    controller->Go();
    controller->GameOver();

    // The index starts at 2 and the start event adds one: level_3. The win has raised it to 3 by
    // the time the reporter runs, so the complete event still says level_3 and the ratio event
    // says 2. The loss leaves the index at 3, so both its events say level_4.
    EXPECT_EQ(fs.files["data/GameAnalytics.jsonl"],
              fmt::format("{{\"event\":\"build\",\"build\":\"{}\"}}\n", engine::Application::version()) +
                  "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_3\"}\n" +
                  fmt::format("{{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"level_3\","
                              "\"score\":{}}}\n",
                              wonScore) +
                  "{\"event\":\"design\",\"eventId\":\"Level_Kill_Ratio_2\",\"value\":0.6}\n"
                  "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_4\"}\n"
                  "{\"event\":\"progression\",\"status\":\"fail\",\"progression\":\"level_4\",\"score\":0}\n");
    // The publisher's start events carry the plain index, 2 and then 3. The finish events carry 3
    // for the win, already raised, and 4 for the loss, which is index 3 plus one.
    EXPECT_EQ(fs.files["data/PublisherEvents.jsonl"],
              "{\"event\":\"gameStarted\",\"level\":\"2\"}\n" +
                  fmt::format("{{\"event\":\"gameFinished\",\"won\":true,\"score\":{},\"level\":\"3\"}}\n", wonScore) +
                  "{\"event\":\"gameStarted\",\"level\":\"3\"}\n"
                  "{\"event\":\"gameFinished\",\"won\":false,\"score\":0,\"level\":\"4\"}\n");
}

TEST_F(AnalyticsControllerTest, ALevelWithoutEnemiesCountsAsAllKilled) {
    saved->SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 1);
    Tick();
    // One forced section without enemies makes the number to kill zero, where dividing kills by
    // enemies would have no result; the event must report 1.0. No listener raises the index here,
    // so index 1 gives the suffix 0.
    controller->debugForcedLevel = {MakeSection("Empty", {.nearEnemies = 0, .farEnemies = 0})};
    Warmup(0);
    ASSERT_EQ(controller->AiToKillLevel(), 0);
    controller->Win();
    const std::string& lines = fs.files["data/GameAnalytics.jsonl"];
    EXPECT_TRUE(lines.ends_with("{\"event\":\"design\",\"eventId\":\"Level_Kill_Ratio_0\",\"value\":1.0}\n")) << lines;
}

}  // namespace
