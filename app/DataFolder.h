#pragma once
// The data folder a run plays in, and what keeps its files there: the engine's data path and file system
// (the saved record), the stored settings (PlayerPrefs, with the A/B cohort) and the publisher services
// and game-analytics stand-ins (their settings file and event lines).
//
// A run plays in a folder on the disk. A replay plays in a folder held in memory, filled from the
// snapshot its recording took before the recorded run began, so it starts from the same saved state on
// any machine and whatever the player's folder holds now; its saves, settings and event lines stay in
// memory and are dropped when it ends. A replay never reads nor writes the player's data folder.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DataSnapshot.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/LocalGameAnalytics.h"
#include "sdk/LocalPublisherServices.h"

namespace app {

class DataFolder {
public:
    /// The files a run reads from the data folder at start: the game scene's saved record, the stored
    /// settings and the publisher services' settings. The event lines are only ever appended to.
    static constexpr std::array<std::string_view, 3> kStartFiles = {
        "SavedData.json", engine::PlayerPrefs::kFileName, sdk::LocalPublisherServices::kFileName};
    /// The path of a replay's folder in memory.
    static constexpr std::string_view kReplayPath = "replay-data";

    DataFolder() = default;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    /// Unbinds the engine's data folder and the services.
    ~DataFolder();

    /// What `dir` on `fs` holds of kStartFiles; call it before any game code has run. False with a
    /// message when they are too large for a recording (DataSnapshot::Take).
    static bool Snapshot(engine::FileSystem& fs, const std::string& dir, engine::DataSnapshot& out,
                         std::string& error);

    /// Plays in `dir` on `disk`, which must be usable (platform::PrepareDataFolder).
    void OpenOnDisk(engine::FileSystem& disk, const std::string& dir);
    /// Plays in a folder in memory (kReplayPath) that holds the files of `snapshot`.
    void OpenInMemory(const engine::DataSnapshot& snapshot);

private:
    void Bind(engine::FileSystem& fs, const std::string& dir);

    engine::MemoryFileSystem memory_;
    std::optional<sdk::LocalPublisherServices> publisher_;
    std::optional<sdk::LocalGameAnalytics> analytics_;
};

}  // namespace app
