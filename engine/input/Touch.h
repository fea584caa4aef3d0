#pragma once
// One finger on the screen as game code sees it during a frame.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Began: the finger went down since the last frame. Moved / Stationary: it is held, and moved or not
/// since the last frame. Ended: it was lifted since the last frame. Canceled: the system took the touch
/// away (the application was paused or lost focus); no later phase follows for that touch.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };
inline constexpr int kTouchPhaseCount = 5;

struct Touch {
    /// Screen pixels, origin at the bottom-left corner, y up.
    Vector2 position{0.f};
    TouchPhase phase = TouchPhase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace engine
