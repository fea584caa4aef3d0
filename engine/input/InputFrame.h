#pragma once
// Everything an input driver reports for one frame: the first touch, the size of the screen its position
// refers to, the application notices (pause, focus) that arrived since the last frame, and whether the
// back key was released (Escape on a desktop, the phone's back button). Replays store exactly this record,
// so whatever game code can learn of the input passes through it.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputFrame {
    /// Application notices, sent to the world in this order when set.
    enum AppEvent : std::uint8_t {
        APP_PAUSED = 1,
        APP_RESUMED = 2,
        APP_FOCUS_LOST = 4,
        APP_FOCUS_GAINED = 8,
    };
    static constexpr std::uint8_t kAllAppEvents =
        APP_PAUSED | APP_RESUMED | APP_FOCUS_LOST | APP_FOCUS_GAINED;
    /// Not a notice: the back key was released since the last frame. It shares the notices' byte, so
    /// replays carry it without a new format.
    static constexpr std::uint8_t BACK_RELEASED = 16;
    /// Every bit that `appEvents` may hold.
    static constexpr std::uint8_t kAllEvents = kAllAppEvents | BACK_RELEASED;

    /// A first touch exists this frame (in any phase, Ended and Canceled included).
    bool hasTouch = false;
    Touch touch;
    /// Pixels; the portrait phone size until a driver reports another.
    Vector2 screenSize{720.f, 1280.f};
    /// Notices and the back key (AppEvent bits and BACK_RELEASED).
    std::uint8_t appEvents = 0;

    friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace engine
