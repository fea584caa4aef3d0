#pragma once
// Runs a world for a number of frames with no window, and reports what happened. Like a window after
// each frame's updates, it lays the interface out for the screen the frame's input refers to, so a run
// ends in the same state with or without a window.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct RunStats {
    int frames = 0;
    double simulatedSeconds = 0.0;
    std::size_t liveObjects = 0;
    double medianFrameUs = 0.0;
    double p95FrameUs = 0.0;
    std::uint64_t stateHash = 0;
    /// Seed of the engine's random source, so that the run can be repeated with --seed.
    std::uint32_t seed = 0;

    /// "frames=600 simulated_s=10.000 objects=42 frame_us_median=3.1 frame_us_p95=5.2 state=... seed=..."
    std::string Line() const;
};

RunStats RunHeadless(engine::World& world, int frames, float frameTime);
/// One frame per entry of `frameTimes`, each that long (a recording's).
RunStats RunHeadless(engine::World& world, std::span<const float> frameTimes);

/// Fills the statistics that follow a run: simulated time, live objects and state hash of `world`, and
/// the median and 95th percentile of the frame times `us` (sorted in place).
void FinishStats(const engine::World& world, std::vector<double>& us, RunStats& stats);

}  // namespace app
