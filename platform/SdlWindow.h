#pragma once
// The desktop window: a resizable SDL window with an OpenGL ES 3.0 context, and its events.
//
// Without a size the window is portrait 720 x 1280 when the display's usable area fits it, else the
// largest 9:16 size that fits; a size asked for that does not fit is scaled down the same way, keeping
// its aspect, with one log line. Opening is refused with "No display available" when no video driver is
// asked for (SDL_VIDEODRIVER) and there is no X or Wayland display, or when SDL could only fall back to a
// driver that shows nothing: the game would otherwise run invisibly. With SDL_VIDEODRIVER=offscreen the
// window renders off screen (EGL, Mesa's llvmpipe on machines without a GPU) at the size asked, 720 x 1280
// by default.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// What the window reports while its events are pumped; unset handlers are skipped.
struct WindowEvents {
    /// The window was closed.
    std::function<void()> onQuit;
    /// Escape, the desktop's stand-in for the phone's back key.
    std::function<void()> onBack;
    /// The pointer: the left mouse button, or the first finger on a touch screen (the mouse events SDL
    /// makes from touches are left out). Positions are pixels from the top left of the drawable area.
    std::function<void(float x, float y)> onPointerDown;
    std::function<void(float x, float y)> onPointerMove;
    std::function<void()> onPointerUp;
    /// After every pump: the arrow keys or WASD, else the first gamepad's left stick (dead zone 0.2), as a
    /// direction with x right and y up, each in [-1, 1]; zero when nothing is held.
    std::function<void(float x, float y)> onStick;
    std::function<void(bool focused)> onFocus;
    /// The window was minimised (true) or restored (false).
    std::function<void(bool paused)> onPause;
};

/// Scales `width` x `height` down, keeping its aspect, to fit a usable area (of which a window takes at
/// most 95 % of the height, for its title bar); true when it had to.
bool FitWindowSize(int& width, int& height, int usableWidth, int usableHeight);

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    ~SdlWindow();

    /// Opens the window (`width` or `height` 0: the default size); false with `error` set.
    bool Open(const std::string& title, int width, int height, std::string& error);
    void PollEvents(const WindowEvents& events);
    /// Waits for the next event for at most `ms` (used while minimised).
    void WaitEvents(int ms);
    void DrawableSize(int& width, int& height) const;
    void Present();
    /// True when presenting waits for the display, so the loop need not pace itself.
    bool vsync() const { return vsync_; }
    bool minimized() const { return minimized_; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen").
    std::string driver() const;

private:
    void ToDrawable(int wx, int wy, float& x, float& y) const;
    /// The keys' direction, else the gamepad's.
    void Stick(float& x, float& y) const;
    void TrackKey(int scancode, bool down);

    void* window_ = nullptr;
    void* context_ = nullptr;
    void* gamepad_ = nullptr;
    /// SDL's id of the finger that is the pointer; -1 when none is down.
    long long finger_ = -1;
    /// One bit per steering key held.
    std::uint8_t steerKeys_ = 0;
    bool vsync_ = false;
    bool minimized_ = false;
};

}  // namespace platform
