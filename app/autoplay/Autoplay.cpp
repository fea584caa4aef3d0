#include "app/autoplay/Autoplay.h"

#include <cmath>

#include "engine/input/ScriptedInput.h"

namespace app {

namespace {

// At 60 frames per second.
constexpr std::int64_t kCycle = 240;
constexpr std::int64_t kHold = 150;
// Offset from where the finger went down, screen heights: half deflection for the shipped stick
// (dead zone 0.02, full deflection 0.1) and inside its follow limit.
constexpr float kReach = 0.06f;

}  // namespace

void AutoplayFinger(std::int64_t frame, engine::ScriptedInput& input) {
    const std::int64_t cycle = frame / kCycle;
    const std::int64_t t = frame % kCycle;
    const engine::Vector2 screen = input.screenSize();
    const engine::Vector2 down{screen.x * 0.5f, screen.y * 0.35f};
    if (t == 0) {
        input.PointerDown(down);
    } else if (t < kHold) {
        const float angle = 1.3f * static_cast<float>(cycle) + 2.f * static_cast<float>(t) / kHold;
        input.PointerMove(down + engine::Vector2(std::cos(angle), std::sin(angle)) * (kReach * screen.y));
    } else if (t == kHold) {
        input.PointerUp();
    }
}

}  // namespace app
