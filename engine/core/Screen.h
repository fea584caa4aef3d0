#pragma once
// Size of the screen (the window's drawable area) in pixels. The platform sets it every frame; headless
// runs keep the portrait default of 720 x 1280.
//
// Orientation: what the game asks of a phone's screen rotation. `orientation` AutoRotation lets the
// device turn the screen to any orientation whose autorotateTo switch is on; a fixed orientation holds
// the screen there. Desktop windows do not rotate: the values are kept for the game to read back.
#include <cstdint>

namespace engine {

enum class ScreenOrientation : std::uint8_t {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Screen {
public:
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = false;
    static inline bool autorotateToLandscapeLeft = false;
    static inline bool autorotateToLandscapeRight = false;

    static int width() { return s_width; }
    static int height() { return s_height; }
    /// Sizes below one pixel are raised to one.
    static void SetSize(int w, int h) {
        s_width = w < 1 ? 1 : w;
        s_height = h < 1 ? 1 : h;
    }

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
};

}  // namespace engine
