#include "app/Recording.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInput.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"

namespace app {

void Recording::Begin(engine::World& world, std::uint32_t seed, std::uint64_t contentHash,
                      const std::string& scene) {
    replay_ = engine::Replay{};
    replay_.seed = seed;
    replay_.contentHash = contentHash;
    replay_.scene = scene;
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
    engine::Replay replay;
    if (!engine::ReplayFile::Load(fs, path, replay, error)) return false;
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
    std::vector<double> us;
    us.reserve(replay.frames.size());
    RunStats stats;
    for (const engine::RecordedFrame& frame : replay.frames) {
        const auto start = std::chrono::steady_clock::now();
        world.Tick(frame.dt);
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++stats.frames;
    }
    system.SetDriver(nullptr);
    stats.simulatedSeconds = engine::Time::timeAsDouble();
    stats.liveObjects = world.objectCount();
    stats.stateHash = engine::HashWorld(world);
    if (!us.empty()) {
        std::sort(us.begin(), us.end());
        stats.medianFrameUs = us[us.size() / 2];
        stats.p95FrameUs = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    }
    return stats;
}

}  // namespace app
