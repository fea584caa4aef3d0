#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

/// At the render point of each frame: the screen and the interface take the input's screen size.
class ScreenLayout final : public engine::WorldSystem {
public:
    explicit ScreenLayout(engine::UISystem& ui) : ui_(ui) {}
    void Render() override {
        const engine::Vector2 size = engine::Input::screenSize();
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        ui_.SetScreenSize(size);
        ui_.Layout();
    }

private:
    engine::UISystem& ui_;
};

template <class FrameTime>
RunStats Run(engine::World& world, int frames, FrameTime&& frameTime) {
    // Made before it joins the frame: a system made inside a frame's hook would move the list under it.
    ScreenLayout layout(world.GetSystem<engine::UISystem>());
    world.AddSystem(&layout);
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    RunStats stats;
    for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        // Wall time measures the runner only; the game sees the given frame time.
        const auto start = std::chrono::steady_clock::now();
        world.Tick(frameTime(i));
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++stats.frames;
    }
    world.RemoveSystem(&layout);
    FinishStats(world, us, stats);
    return stats;
}

}  // namespace

std::string RunStats::Line() const {
    return fmt::format(
        "frames={} simulated_s={:.3f} objects={} frame_us_median={:.1f} frame_us_p95={:.1f} state={:016x} "
        "seed={}",
        frames, simulatedSeconds, liveObjects, medianFrameUs, p95FrameUs, stateHash, seed);
}

RunStats RunHeadless(engine::World& world, int frames, float frameTime) {
    return Run(world, frames, [frameTime](int) { return frameTime; });
}

RunStats RunHeadless(engine::World& world, std::span<const float> frameTimes) {
    return Run(world, static_cast<int>(frameTimes.size()),
               [frameTimes](int i) { return frameTimes[static_cast<std::size_t>(i)]; });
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
