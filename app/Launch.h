#pragma once
// What every run mode starts from, set up in order by Prepare():
//   1. the seed (--seed, or one drawn from the OS for this launch) and the content folder;
//   2. with --replay, the recording (checked against the content's fingerprint), whose seed, scene and
//      level the run takes; with --record, the content's fingerprint;
//   3. the data folder: in memory for a replay (filled from the recording), for an autoplay run from a
//      given level (empty) and for --print-level (a copy of the player's folder, so that nothing there is
//      written); on the disk otherwise, noted first with --record;
//   4. the engine's random sources and the crowd solver's threads, the content types, the content (all of
//      it checked; a fault refuses the start) and the scene.
#include <cstdint>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "engine/input/Replay.h"
#include "engine/scene/World.h"
#include "engine/storage/DataSnapshot.h"
#include "platform/DiskFileSystem.h"

namespace engine {
class GameObject;
}

namespace app {

class Launch {
public:
    explicit Launch(const Options& given) : options(given) {}
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    /// Runs the steps above; an exit code when the run cannot start (the reason is printed), else none.
    std::optional<int> Prepare();

    /// The scene's content path ("scenes/Game" unless the command line or the replay names another).
    std::string SceneAsset() const;

    Options options;
    platform::DiskFileSystem fs;
    /// The content's fingerprint; 0 unless the run records or replays.
    std::uint64_t contentHash = 0;
    /// The recording played back (--replay).
    engine::Replay replay;
    DataFolder data;
    /// What the data folder held at start, for a recording.
    engine::DataSnapshot dataAtStart;
    /// Made once the content is loaded; it goes before the data folder it plays in.
    std::optional<engine::World> world;
    engine::GameObject* root = nullptr;

private:
    std::optional<int> OpenData();
};

}  // namespace app
