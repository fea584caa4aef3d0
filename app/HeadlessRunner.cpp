#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"

namespace app {

std::string RunStats::Line() const {
    return fmt::format(
        "frames={} simulated_s={:.3f} objects={} frame_us_median={:.1f} frame_us_p95={:.1f} state={:016x} seed={}",
        frames, simulatedSeconds, liveObjects, medianFrameUs, p95FrameUs, stateHash, seed);
}

RunStats RunHeadless(engine::World& world, int frames, float frameTime) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    RunStats stats;
    for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        // Wall time measures the runner only; the game sees the fixed frame time.
        const auto start = std::chrono::steady_clock::now();
        world.Tick(frameTime);
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++stats.frames;
    }
    FinishStats(world, us, stats);
    return stats;
}

void FinishStats(const engine::World& world, std::vector<double>& us, RunStats& stats) {
    stats.simulatedSeconds = engine::Time::timeAsDouble();
    stats.liveObjects = world.objectCount();
    stats.stateHash = engine::HashWorld(world);
    if (!us.empty()) {
        std::sort(us.begin(), us.end());
        stats.medianFrameUs = us[us.size() / 2];
        stats.p95FrameUs = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    }
}

}  // namespace app
