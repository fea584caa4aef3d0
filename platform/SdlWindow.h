#pragma once
// The desktop window: a resizable SDL window with an OpenGL ES 3.0 context, and its events.
//
// Without a size the window is portrait 720 x 1280 when the display's usable area fits it, else the
// largest 9:16 size that fits. Opening is refused with "No display available" when no video driver is
// asked for (SDL_VIDEODRIVER) and there is no X or Wayland display, or when SDL could only fall back to a
// driver that shows nothing: the game would otherwise run invisibly. With SDL_VIDEODRIVER=offscreen the
// window renders off screen (EGL, Mesa's llvmpipe on machines without a GPU) at the size asked, 720 x 1280
// by default.
#include <functional>
#include <string>

namespace platform {

/// What the window reports while its events are pumped; unset handlers are skipped.
struct WindowEvents {
    /// The window was closed.
    std::function<void()> onQuit;
    /// Escape, the desktop's stand-in for the phone's back key.
    std::function<void()> onBack;
    /// A mouse button went down at (x, y), pixels from the top left of the drawable area.
    std::function<void(float x, float y)> onPointerDown;
    std::function<void(bool focused)> onFocus;
    /// The window was minimised (true) or restored (false).
    std::function<void(bool paused)> onPause;
};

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
    /// The mouse in drawable pixels from the top left, and whether its left button is down.
    void Pointer(float& x, float& y, bool& pressed) const;
    void Present();
    /// True when presenting waits for the display, so the loop need not pace itself.
    bool vsync() const { return vsync_; }
    bool minimized() const { return minimized_; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen").
    std::string driver() const;

private:
    void ToDrawable(int wx, int wy, float& x, float& y) const;

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool minimized_ = false;
};

}  // namespace platform
