#pragma once
// --record and --replay. A recording notes the input of every frame of a run (with its frame time) and,
// at the end, the seed, the content's fingerprint, the scene, the data folder's files as the run found
// them (DataFolder::Snapshot) and the final state hash; playing it back feeds the same frames to a fresh
// run, in a data folder in memory filled from those files (DataFolder::OpenInMemory), and checks that it
// ends in the same state.
#include <cstdint>
#include <string>

#include "app/HeadlessRunner.h"
#include "engine/input/Replay.h"

namespace engine {
class FileSystem;
class World;
}  // namespace engine

namespace app {

class Recording {
public:
    /// Starts recording every frame of `world` from its next frame on; `start` holds what the run started
    /// with (seed, content fingerprint, scene, level, auto start, data files).
    void Begin(engine::World& world, const engine::Replay& start);
    /// Ends the recording with the world's state hash and writes it; false with a message on failure.
    bool Save(engine::World& world, engine::FileSystem& fs, const std::string& path, std::string& error);

    const engine::Replay& replay() const { return replay_; }

private:
    engine::Replay replay_;
};

/// Reads a replay file and checks that it was recorded with this content; false with a message naming
/// the file and what is wrong.
bool LoadReplay(engine::FileSystem& fs, const std::string& path, std::uint64_t contentHash,
                engine::Replay& out, std::string& error);

/// Runs `world` through the recorded frames (their input and frame times) without a window; a replay's
/// run stops early only when the application quits.
RunStats RunReplay(engine::World& world, const engine::Replay& replay);

}  // namespace app
