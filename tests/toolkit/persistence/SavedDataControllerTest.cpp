/*
 * Checks how a saved record is loaded, filled in, reset and written, using an in-memory file
 * system in place of the disk. The record is loaded on the first call to SavedData, which also
 * writes the file if there was none. Initial data comes first and the values in the file go over
 * it, so keys the file lacks keep their starting values.
 */
#include "toolkit/persistence/SavedDataController.h"
#include "toolkit/persistence/SerializableDictionary.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;

struct Progress {
    std::int64_t coins = 0;
    std::string name;
    Pelk::Toolkit::SerializableDictionary<std::string, std::int64_t> stock;
    // Names the fields for the serializer. The tests compare whole JSON texts, so the names and
    // the order of these calls are part of what they check.
    template <class V>
    void Fields(V& v) {
        v("coins", coins);
        v("name", name);
        v("stock", stock);
    }
};

/// A new player starts with 100 coins and one starter item.
class StartingCoins final : public Pelk::Toolkit::SavedDataController<Progress> {
public:
    void FillInitialData(Progress& initial) override {
        initial.coins = 100;
        initial.stock["starter"] = 1;
    }
};

class SavedDataControllerTest : public ::testing::Test {
protected:
    SavedDataControllerTest() {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
    }
    ~SavedDataControllerTest() override {
        // Application was given a pointer to the fixture's file system, so it must be cleared
        // before that member is destroyed.
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
    }
    // Acts as a new start of the game: a new controller on the same file system. The path is set
    // after the component is added, which works because nothing is loaded until SavedData is
    // called.
    StartingCoins* Launch() {
        auto* controller = world.CreateGameObject("Saved")->AddComponent<StartingCoins>();
        controller->dataPath = "progress.json";
        return controller;
    }

    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    engine::World world;
};

TEST_F(SavedDataControllerTest, NewRecordsAndKeysMissingFromTheFileTakeTheInitialData) {
    constexpr const char* kNew = R"({"coins":100,"name":"","stock":{"keys":["starter"],"values":[1]}})";
    EXPECT_EQ(Launch()->SavedData().coins, 100);
    EXPECT_EQ(fs.files["data/progress.json"], kNew);

    // Holds one key out of three, so coins and stock have to come from the initial data while the
    // name comes from the file.
    fs.files["data/progress.json"] = R"({"name":"Ada"})";
    StartingCoins* saved = Launch();
    EXPECT_EQ(saved->SavedData().coins, 100);
    EXPECT_EQ(saved->SavedData().name, "Ada");
    ASSERT_NE(saved->SavedData().stock.Find("starter"), nullptr);
    EXPECT_EQ(*saved->SavedData().stock.Find("starter"), 1);

    saved->SavedData().coins = 7;
    // Drops both the changed coins and the loaded name, and writes the initial record back without
    // a separate SaveData.
    saved->ResetData();
    EXPECT_EQ(saved->SavedData().name, "");
    EXPECT_EQ(fs.files["data/progress.json"], kNew);
}

TEST_F(SavedDataControllerTest, ListenersRunBeforeEveryWriteAndAFailingOneDoesNotStopIt) {
    StartingCoins* saved = Launch();
    // Creates the file, which is write number 1, before the listener is attached.
    saved->SavedData();
    std::vector<int> writesSeen;
    saved->onStoredPlayerDataUpdated.AddListener([&] {
        // Records how many writes were finished when the listener ran: 1 at the first save and 2
        // at the second. The total of 3 afterwards shows that each save wrote after its listener,
        // even when the listener threw.
        writesSeen.push_back(fs.writeCount);
        if (writesSeen.size() == 2) throw std::runtime_error("listener broke");
    });
    saved->SavedData().coins = 1;
    saved->SaveData();
    saved->SavedData().coins = 2;
    saved->SaveData();
    EXPECT_EQ(writesSeen, (std::vector<int>{1, 2}));
    EXPECT_EQ(fs.writeCount, 3);
    EXPECT_EQ(fs.files["data/progress.json"],
              R"({"coins":2,"name":"","stock":{"keys":["starter"],"values":[1]}})");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "data/progress.json: a listener of the save failed (listener broke)"));
}

TEST_F(SavedDataControllerTest, WithoutAFileNameTheRecordStaysInMemory) {
    fs.files["data/keep.json"] = "unrelated";
    auto* controller = world.CreateGameObject("Unnamed")->AddComponent<StartingCoins>();
    controller->SavedData().coins = 5;
    controller->SaveData();
    // Compares the whole file map, so a file written under an empty or made-up name would be
    // noticed, as would a change to the unrelated one.
    EXPECT_EQ(fs.files, (std::map<std::string, std::string>{{"data/keep.json", "unrelated"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SavedDataController has no dataPath"));
}

}  // namespace
