/*
 * Captures a run's input into a replay and feeds a loaded one back through the same InputSystem.
 * Begin and Save bracket the recorded frames, while LoadReplay vets a file before RunReplay drives
 * a world with it.
 */
#include "app/Recording.h"

#include <vector>

#include <fmt/format.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInput.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "game/level/LevelGenerator.h"

namespace app {

void Recording::Begin(engine::World& world, const engine::Replay& start) {
    replay_ = start;
    replay_.frames.clear();
    // The input system writes straight into replay_.frames, so this object must neither move nor
    // die before Save detaches it.
    world.GetSystem<engine::InputSystem>().SetRecorder(&replay_.frames);
}

bool Recording::Save(engine::World& world, engine::FileSystem& fs, const std::string& path,
                     std::string& error) {
    world.GetSystem<engine::InputSystem>().SetRecorder(nullptr);
    replay_.finalStateHash = engine::HashWorld(world);
    return engine::ReplayFile::Save(fs, path, replay_, error);
}

bool LoadReplay(engine::FileSystem& fs, const std::string& path, std::uint64_t contentHash,
                engine::Replay& out, std::string& error) {
    // Loads into a local, so that `out` stays unchanged when any check fails.
    engine::Replay replay;
    if (!engine::ReplayFile::Load(fs, path, replay, error)) return false;
    // kMaxLevelIdx itself is still accepted; the next index is refused.
    if (replay.level > Tolvane::LevelGenerator::kMaxLevelIdx) {
        error = fmt::format("{}: level {} is beyond the last level", path, replay.level);
        return false;
    }
    if (replay.contentHash != contentHash) {
        error = fmt::format("{}: recorded with other content (content {:016x}, this content {:016x})", path,
                            replay.contentHash, contentHash);
        return false;
    }
    out = std::move(replay);
    return true;
}

RunStats RunReplay(engine::World& world, const engine::Replay& replay) {
    engine::ReplayInput input(replay.frames);
    auto& system = world.GetSystem<engine::InputSystem>();
    system.SetDriver(&input);
    std::vector<float> frameTimes;
    frameTimes.reserve(replay.frames.size());
    // One time per recorded frame keeps input and step length paired: frame 3 runs with its own
    // dt.
    for (const engine::RecordedFrame& frame : replay.frames) frameTimes.push_back(frame.dt);
    const RunStats stats = RunHeadless(world, frameTimes);
    // `input` is a local, so the system must let go of it before returning.
    system.SetDriver(nullptr);
    return stats;
}

}  // namespace app
