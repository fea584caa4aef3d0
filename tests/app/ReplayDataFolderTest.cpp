// A recording keeps what the data folder held when its run began, and its replay plays from that in a
// folder in memory: it ends in the recorded state whatever the player's data folder holds, on any
// machine, and never changes that folder.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/DataFolder.h"
#include "engine/input/Replay.h"
#include "platform/DiskFileSystem.h"
#include "support/GameProcess.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

/// Every file under `dir`, by path relative to it, with its bytes.
Files FolderBytes(const fs::path& dir) {
    // A missing folder gives an empty map, just like an empty one, so a check that no folder was
    // created needs fs::exists besides. Subfolders show only through the files in them.
    Files files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The relative path with forward slashes is the key, so the same files under two roots
        // compare equal.
        files[fs::relative(entry.path(), dir).generic_string()] = bytes.str();
    }
    return files;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file. The parent folder must exist, as the stream does not create it; the
// temporary stream flushes and closes at the end of the statement, so the bytes are there for
// whatever runs next.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Sets an environment variable for the scope of one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied, since setenv may invalidate the pointer getenv gave. An unset
        // variable leaves old_ empty, which the destructor tells from one set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, not copied: the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class ReplayDataFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }

    void SetUp() override {
        // The test name and process id make the folder its own, so tests run at the same time by
        // several processes do not share one.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        tmp = app_test::FreshFolder("arcade-replay-" + test + "-" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove_all(tmp); }

    /// The player's data folder when XDG_DATA_HOME is `home`.
    static fs::path PlayerFolder(const fs::path& home) { return home / "Tolvane" / "Arcade"; }

    /// Plays `dir` on to player level 3 with coins, in the A/B cohort B of the publisher.
    static void Progress(const fs::path& dir) {
        fs::create_directories(dir);
        WriteBytes(dir / "PublisherServices.json",
                   R"({"cohortName": "B", "runningTestCohorts": ["A", "B"]})");
        app_test::GameLaunch game(dir);
        game.menus->autoStart = true;
        game.menus->endPause = 0.1f;
        for (int won = 0; won < 3; ++won) {
            ASSERT_TRUE(game.RunUntilPlaying()) << "level " << won;
            // Round 0 wins one coin, round 1 two and round 2 three: 1 + 2 + 3 = 6 coins over three
            // wins, the totals checked below.
            for (int coin = 0; coin <= won; ++coin) game.core->currenciesController.WinCurrency(1, nullptr);
            game.core->Win();
        }
        EXPECT_EQ(game.app->GetPlayerLevel(), 3);
        EXPECT_EQ(game.app->GetCurrencies(), 6);
        ASSERT_TRUE(game.app->savedDataController);
        EXPECT_NE(std::find(app::DataFolder::kStartFiles.begin(), app::DataFolder::kStartFiles.end(),
                            game.app->savedDataController->dataPath),
                  app::DataFolder::kStartFiles.end())
            << "the recording keeps the game scene's saved record";
    }

    // Gives the exit code and the output. The tests expect 0 when the final state matches, 1 when
    // it differs and 2 when the file is refused.
    static std::pair<int, std::string> PlayBack(const fs::path& file) {
        return testing_support::RunGame({"--headless", "--replay", file.string(), "--content", CONTENT_DIR});
    }

    fs::path tmp;
    testing_support::LogCapture log_;
};

TEST_F(ReplayDataFolderTest, ReplaysFromTheRecordedFolderWhateverThePlayersFolderHolds) {
    const fs::path home = tmp / "home";
    const fs::path player = PlayerFolder(home);
    Progress(player);
    const Files atStart = FolderBytes(player);
    // Only files on the kStartFiles list that existed at the start are expected in the recording;
    // others in the folder must not turn up in it.
    Files startFiles;
    for (const std::string_view name : app::DataFolder::kStartFiles) {
        if (const auto it = atStart.find(std::string(name)); it != atStart.end()) startFiles.insert(*it);
    }
    // Without both files the comparison could pass on a nearly empty set.
    ASSERT_TRUE(startFiles.count("SavedData.json") && startFiles.count("PublisherServices.json"));
    const fs::path rep = tmp / "run.rep";
    {
        // No --data-dir is given, so the run finds its folder through XDG_DATA_HOME.
        ScopedEnv data("XDG_DATA_HOME", home.string());
        const auto [code, out] =
            testing_support::RunGame({"--headless", "--frames", "600", "--seed", "3", "--record",
                                      rep.string(), "--content", CONTENT_DIR});
        ASSERT_EQ(code, 0) << out;
    }
    const Files afterRecording = FolderBytes(player);
    // The folder must have changed, or a replay reading it instead of the kept files would start
    // from the same state and the test could not tell.
    ASSERT_NE(afterRecording, atStart) << "the recorded run played in the player's folder";

    platform::DiskFileSystem disk;
    engine::Replay recorded;
    std::string error;
    ASSERT_TRUE(engine::ReplayFile::Load(disk, rep.string(), recorded, error)) << error;
    Files kept;
    for (const engine::DataFile& file : recorded.data.files) {
        EXPECT_TRUE(file.readable) << file.name;
        kept[file.name] = file.bytes;
    }
    EXPECT_EQ(kept, startFiles) << "the recording keeps the files as the run found them";

    // The player's folder has moved on since; then another machine, whose player has no folder yet.
    for (const fs::path& elsewhere : {home, tmp / "fresh-home"}) {
        ScopedEnv data("XDG_DATA_HOME", elsewhere.string());
        const Files before = FolderBytes(PlayerFolder(elsewhere));
        const auto [code, out] = PlayBack(rep);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("replay: the final state matches the recording"), std::string::npos) << out;
        EXPECT_EQ(FolderBytes(PlayerFolder(elsewhere)), before) << elsewhere;
    }
    EXPECT_FALSE(fs::exists(tmp / "fresh-home")) << "a replay creates no data folder";

    // Without the kept files the run starts at level 1 and ends elsewhere: they are what the replay uses.
    engine::Replay forgetful = recorded;
    // Only the kept files are dropped; the frames and the rest stay, so a different end can come
    // from the missing data alone. Saving again writes a file that passes the load, hence exit
    // code 1 and not 2.
    forgetful.data = {};
    ASSERT_TRUE(engine::ReplayFile::Save(disk, (tmp / "forgetful.rep").string(), forgetful, error)) << error;
    const auto [code, out] = PlayBack(tmp / "forgetful.rep");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("replay: the final state differs from the recording"), std::string::npos) << out;
}

TEST_F(ReplayDataFolderTest, RefusesAChangedByteInTheKeptFiles) {
    const fs::path data = tmp / "data";
    fs::create_directories(data);
    WriteBytes(data / "PublisherServices.json", R"({"cohortName": "B"})");
    const fs::path rep = tmp / "run.rep";
    const auto [recorded, out] =
        testing_support::RunGame({"--headless", "--frames", "30", "--record", rep.string(), "--data-dir",
                                  data.string(), "--content", CONTENT_DIR});
    ASSERT_EQ(recorded, 0) << out;
    std::string bytes = ReadBytes(rep);
    const std::size_t at = bytes.find("\"cohortName\": \"B\"");
    ASSERT_NE(at, std::string::npos);
    // The match starts at the opening quote of the key: 12 characters of quoted name, a colon, a
    // space and a quote put the B at offset 15. Swapping one letter keeps the length and the JSON
    // valid, so it is left to the checksum to notice.
    bytes[at + 15] = 'A';
    WriteBytes(rep, bytes);
    const auto [code, refused] = PlayBack(rep);
    EXPECT_EQ(code, 2) << refused;
    EXPECT_NE(refused.find("run.rep: checksum mismatch: the file is damaged"), std::string::npos) << refused;
}

TEST_F(ReplayDataFolderTest, RecordingRefusesDataFilesBeyondItsBound) {
    const fs::path data = tmp / "data";
    fs::create_directories(data);
    // Two bytes of JSON and kMaxBytes spaces make 1048576 + 2 = 1048578 bytes, just over the
    // bound. The trailing spaces leave the JSON valid, so size is the one reason to refuse.
    WriteBytes(data / "PublisherServices.json", "{}" + std::string(engine::DataSnapshot::kMaxBytes, ' '));
    const Files before = FolderBytes(data);
    const fs::path rep = tmp / "run.rep";
    const auto [code, out] =
        testing_support::RunGame({"--headless", "--frames", "30", "--record", rep.string(), "--data-dir",
                                  data.string(), "--content", CONTENT_DIR});
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("--record: " + data.string() +
                       ": 1048578 bytes in PublisherServices.json; at most 1048576 are kept; the run is not "
                       "recorded"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(rep));
    EXPECT_EQ(FolderBytes(data), before) << "nothing has run";
}

}  // namespace
