/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into the callbacks of
 * WindowEvents. Open must succeed before the drawing and size methods are used, since they work on
 * the window it stores. PollEvents drains the event queue, merges mouse and touch into one pointer
 * in drawable pixels, and reports the steering direction once at the end. That direction comes
 * from Stick, which combines the key bits kept by TrackKey with the gamepad that PollEvents opens
 * and closes.
 */
#include "platform/SdlWindow.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace platform {
namespace {

constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 1280;
// Measured on the length of the stick's deflection, not on each axis by itself.
constexpr float kStickDeadZone = 0.2f;
/// Share of the usable height a window may take (its title bar takes the rest).
constexpr float kUsableHeightShare = 0.95f;
// Lower bounds for a window shrunk to fit; on a very small display they win over fitting.
constexpr int kSmallestWidth = 90;
constexpr int kSmallestHeight = 160;
/// The steering keys, in pairs: right, left, up, down (arrows and WASD).
constexpr std::array<int, 8> kSteerKeys = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D,  SDL_SCANCODE_LEFT,
                                           SDL_SCANCODE_A,     SDL_SCANCODE_UP, SDL_SCANCODE_W,
                                           SDL_SCANCODE_DOWN,  SDL_SCANCODE_S};

// A variable that exists but is empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

/// Drivers that open "windows" nobody sees.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

/// The display's usable area, false when there is none to fit (drivers that show nothing).
bool UsableArea(int& width, int& height) {
    // Such a driver may still report bounds, but there is no real screen to fit, so the requested
    // size is kept.
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) return false;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return false;
    width = usable.w;
    height = usable.h;
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
/// Mesa unloads its EGL library and software driver when the window closes; what they still hold then
/// looks like leaks to the sanitizer's exit check, in code it can no longer name, so no suppression can
/// match them. Pinned, their memory stays reachable and anything left is named by its library, which
/// tests/lsan-gl-driver.supp suppresses; leaks of the project's own code still fail.
void PinGlDriver() {
    // dlopen returns null for a library that is not installed. The result is ignored, so the lists
    // can name the paths of several systems.
    for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0"}) {
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    for (const char* dir :
         {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib/dri/"}) {
        for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
            dlopen((std::string(dir) + driver).c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
}
#endif

}  // namespace

// Shrinks both sides by the same factor and never enlarges; true means the size was changed. For
// 720x1280 on a usable area of 1920x1000 the factor is 1000 * 0.95 / 1280, about 0.742, which
// gives 534x950. Width and height must be positive, as they are divisors.
bool FitWindowSize(int& width, int& height, int usableWidth, int usableHeight) {
    const float fit =
        std::min({1.f, static_cast<float>(usableWidth) / static_cast<float>(width),
                  static_cast<float>(usableHeight) * kUsableHeightShare / static_cast<float>(height)});
    if (fit >= 1.f) return false;
    width = std::max(kSmallestWidth, static_cast<int>(static_cast<float>(width) * fit));
    height = std::max(kSmallestHeight, static_cast<int>(static_cast<float>(height) * fit));
    return true;
}

// Takes things down in the reverse order of Open: the gamepad before its subsystem, the context
// before its window, and the video subsystem last. After a failed Open both pointers are still
// unset, and Open has already released what it had started.
SdlWindow::~SdlWindow() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Stores the window and the context only once both exist. Each failure before that undoes the
// steps already taken and explains itself in `error`.
bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    const bool driverAsked = Set("SDL_VIDEODRIVER");
    // Fails early with a clear message instead of letting SDL look for a driver. Naming a driver
    // in SDL_VIDEODRIVER skips this test, which is how a run without a display is requested.
    if (!driverAsked && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        error = "No display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#if defined(__SANITIZE_ADDRESS__)
    PinGlDriver();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display available (") + SDL_GetError() + ")";
        return false;
    }
    // SDL may fall back to a driver without visible output. That is accepted only when the
    // caller's environment asked for a driver.
    if (!driverAsked && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("No display available (SDL found only the \"") + SDL_GetCurrentVideoDriver() +
                "\" video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Both sides must be positive to count as a request; otherwise the default size replaces both,
    // even if one was given.
    const bool sizeAsked = width > 0 && height > 0;
    if (!sizeAsked) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    if (int usableWidth = 0, usableHeight = 0; UsableArea(usableWidth, usableHeight)) {
        const int askedWidth = width, askedHeight = height;
        // The window shrinks in either case, but the log line appears only when a size was asked
        // for; adjusting the default needs no notice.
        if (FitWindowSize(width, height, usableWidth, usableHeight) && sizeAsked) {
            engine::Log::Info(
                fmt::format("The window size {}x{} does not fit the display ({}x{}); opened at {}x{}",
                            askedWidth, askedHeight, usableWidth, usableHeight, width, height));
        }
    }
    // These attributes have to be set before the window is created, because SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // GlesRenderer uses the stencil bits to keep ground decals on the ground.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    window_ = window;
    context_ = context;
    // A gamepad is optional: without the subsystem the keys and the mouse still play.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The offscreen driver accepts no swap interval: presenting then returns at once.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1 &&
             !ShowsNothing(SDL_GetCurrentVideoDriver());
    return true;
}

// Handles everything queued and returns without waiting. Each callback is optional and is tested
// before it is called.
void SdlWindow::PollEvents(const WindowEvents& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (events.onQuit) events.onQuit();
                break;
            case SDL_KEYDOWN: TrackKey(e.key.keysym.scancode, true); break;
            // The key bit is cleared first, so onBack already sees the key as released. Back is
            // reported on release, so a held key that repeats triggers it once.
            case SDL_KEYUP:
                TrackKey(e.key.keysym.scancode, false);
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && events.onBack) {
                    events.onBack();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. They are skipped here and in the two
                // cases below, since the finger events report the same touch and it would arrive
                // twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    events.onPointerDown) {
                    float x = 0.f, y = 0.f;
                    ToDrawable(e.button.x, e.button.y, x, y);
                    events.onPointerDown(x, y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && events.onPointerMove) {
                    float x = 0.f, y = 0.f;
                    ToDrawable(e.motion.x, e.motion.y, x, y);
                    events.onPointerMove(x, y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    events.onPointerUp) {
                    events.onPointerUp();
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down becomes the pointer, and other fingers are ignored until
                // it is lifted. A negative finger_ means that no finger is being followed.
                if (e.type == SDL_FINGERDOWN && finger_ < 0)
                    finger_ = static_cast<long long>(e.tfinger.fingerId);
                if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
                int w = 1, h = 1;
                DrawableSize(w, h);
                // Touch positions run from 0 to 1 across the window, so 0.5 on a drawable 720
                // pixels wide is x = 360.
                const float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
                if (e.type == SDL_FINGERDOWN && events.onPointerDown) events.onPointerDown(x, y);
                if (e.type == SDL_FINGERMOTION && events.onPointerMove) events.onPointerMove(x, y);
                if (e.type == SDL_FINGERUP) {
                    // Cleared before the callback, so the next touch can become the pointer.
                    finger_ = -1;
                    if (events.onPointerUp) events.onPointerUp();
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Only one gamepad is used at a time; further ones are ignored while it is open.
                // In this event `which` is a device index, as SDL_GameControllerOpen expects.
                if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // On removal `which` is an instance id instead, so the open pad's id has to be
                // looked up to tell whether it is the one that went away.
                if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                    static_cast<SDL_GameController*>(gamepad_))) == e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                    gamepad_ = nullptr;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (events.onPause) events.onPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (events.onPause) events.onPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (events.onFocus) events.onFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Drops the held keys, so steering does not stay stuck if a key is
                        // released while another window has the focus.
                        steerKeys_ = 0;
                        if (events.onFocus) events.onFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        if (events.onPause) events.onPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends this event when a maximized window returns to its normal
                        // size. Only a window that was minimized had been paused, so the flag is
                        // tested before it is cleared.
                        if (minimized_ && events.onPause) events.onPause(false);
                        minimized_ = false;
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    // Called on every poll, also with 0, 0, so the receiver learns that the stick or the keys were
    // let go.
    if (events.onStick) {
        float x = 0.f, y = 0.f;
        Stick(x, y);
        events.onStick(x, y);
    }
}

// Keys held, from the key events themselves: SDL's own keyboard state is the same for the platform's
// events, and events pushed by a test or a tool reach it too.
void SdlWindow::TrackKey(int scancode, bool down) {
    for (std::size_t i = 0; i < kSteerKeys.size(); ++i) {
        if (kSteerKeys[i] != scancode) continue;
        // The bit number is the key's index in kSteerKeys: W has index 5, so its bit is 32. Stick
        // reads the bits in pairs, so the order of the table and the shifts there must change
        // together.
        const auto bit = static_cast<std::uint8_t>(1u << i);
        steerKeys_ = down ? steerKeys_ | bit : steerKeys_ & ~bit;
    }
}

// Gives -1 to 1 on each axis with up and right positive. Keys come first, and the gamepad counts
// only when they give no direction, which includes opposite keys that cancel out.
void SdlWindow::Stick(float& x, float& y) const {
    // Bits of kSteerKeys: right and D, left and A, up and W, down and S.
    const auto held = [this](unsigned pair) { return (steerKeys_ >> (2 * pair) & 3u) != 0; };
    x = (held(0) ? 1.f : 0.f) - (held(1) ? 1.f : 0.f);
    y = (held(2) ? 1.f : 0.f) - (held(3) ? 1.f : 0.f);
    if (x != 0.f || y != 0.f || !gamepad_) return;
    auto* pad = static_cast<SDL_GameController*>(gamepad_);
    const float gx = static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.f;
    // SDL's vertical axis grows downwards, so it is negated to match the keys.
    const float gy = -static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.f;
    // Compares squared lengths, which saves a square root: 0.15 on both axes gives 0.045, above
    // 0.04, and passes. Below the limit x and y keep the zeros set above.
    if (gx * gx + gy * gy < kStickDeadZone * kStickDeadZone) return;
    // The axis reaches -32768, which divided by 32767 falls slightly below -1.
    x = std::clamp(gx, -1.f, 1.f);
    y = std::clamp(gy, -1.f, 1.f);
}

void SdlWindow::ToDrawable(int wx, int wy, float& x, float& y) const {
    // Mouse positions are in window points; the drawable may have more pixels (high DPI).
    int ww = 1, wh = 1, dw = 1, dh = 1;
    // With a window 360 points wide and a drawable of 720 pixels, a mouse x of 100 becomes 200.
    // The max calls guard against dividing by a window size of 0.
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    DrawableSize(dw, dh);
    x = static_cast<float>(wx) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    y = static_cast<float>(wy) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
}

// Sleeps until an event arrives or `ms` milliseconds have passed. With a null event pointer SDL
// leaves the event in the queue, so the next PollEvents still gets it.
void SdlWindow::WaitEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    // At least 1 on each side, so callers can divide by the size even when SDL reports 0.
    width = std::max(width, 1);
    height = std::max(height, 1);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

// SDL returns null while no video driver is initialized; a std::string must not be built from
// that, so the result is empty then.
std::string SdlWindow::driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace platform
