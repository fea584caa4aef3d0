#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/MenuStandIn.h"
#include "app/SoundOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "platform/FramePacer.h"
#include "platform/GlesRenderer.h"
#include "platform/PngFile.h"
#include "platform/SdlWindow.h"

namespace app {
namespace {

constexpr float kFixedFrameTime = 1.f / 60.f;
constexpr double kLongestFrame = 0.1;

/// The window as the world's input driver: it pumps the window's events when the frame's input is read.
/// Playing live, the pointer, the keys and the gamepad move the finger of a TouchInput (positions turned to
/// pixels from the bottom left) and focus and minimising become the application notices; playing a
/// recording back or driven by a script (autoplay), the frames come from it, on the window's screen, and
/// only closing the window or Escape is heard.
class WindowInput final : public engine::InputDriver {
public:
    WindowInput(platform::SdlWindow& window, const engine::Replay* replay, engine::TouchInput* scripted,
                float keyStickRadius)
        : window_(window), scripted_(scripted) {
        if (keyStickRadius > 0.f) touch_.virtualFingerRadius = keyStickRadius;
        events_.onQuit = [] { engine::Application::Quit(); };
        // Playing a recording or a script, Escape stops the run; playing live it is the back key.
        events_.onBack = [] { engine::Application::Quit(); };
        if (replay) {
            replay_.emplace(replay->frames);
            return;
        }
        if (scripted_) return;
        events_.onBack = [this] { touch_.BackReleased(); };
        events_.onPointerDown = [this](float x, float y) { touch_.PointerDown(FromBottom(x, y)); };
        events_.onPointerMove = [this](float x, float y) { touch_.PointerMove(FromBottom(x, y)); };
        events_.onPointerUp = [this] { touch_.PointerUp(); };
        events_.onStick = [this](float x, float y) { touch_.SetStick({x, y}); };
        events_.onFocus = [this](bool focused) { touch_.SetFocused(focused); };
        events_.onPause = [this](bool paused) { touch_.SetPaused(paused); };
    }

    /// Handles the window's events without reading a frame (while minimised).
    void Pump() { window_.PollEvents(events_); }
    bool finished() const { return replay_ && replay_->finished(); }

    void ReadFrame(engine::InputFrame& frame) override {
        int w = 1, h = 1;
        window_.DrawableSize(w, h);
        touch_.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        Pump();
        if (replay_) {
            replay_->ReadFrame(frame);
        } else if (scripted_) {
            scripted_->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
            scripted_->ReadFrame(frame);
        } else {
            touch_.ReadFrame(frame);
        }
    }

private:
    engine::Vector2 FromBottom(float x, float y) const { return {x, touch_.screenSize().y - y}; }

    platform::SdlWindow& window_;
    engine::TouchInput* scripted_;
    platform::WindowEvents events_;
    engine::TouchInput touch_;
    std::optional<engine::ReplayInput> replay_;
};

/// Draws the world at the end of each frame's updates.
class WindowSystem final : public engine::WorldSystem {
public:
    WindowSystem(engine::World& world, platform::SdlWindow& window, platform::GlesRenderer& renderer,
                 MenuStandIn* menus)
        : world_(world), window_(window), renderer_(renderer), menus_(menus) {}

    void Render() override {
        int w = 1, h = 1;
        window_.DrawableSize(w, h);
        engine::Screen::SetSize(w, h);
        engine::RenderWorld& rw = world_.GetSystem<engine::RenderWorld>();
        rw.Simulate();
        if (const engine::Camera* camera = engine::Camera::main()) {
            builder_.Build(rw, *camera, frame_);
        } else {
            frame_.Clear();
            frame_.background = {0.1f, 0.1f, 0.12f, 1.f};
        }
        overlay_.clear();
        if (menus_) {
            const std::string status = menus_->Status();
            if (!status.empty()) {
                const float size = static_cast<float>(h) * 0.035f;
                overlay_.push_back({platform::OverlayItem::Kind::Rect,
                                    0.f,
                                    static_cast<float>(h) * 0.8f - size,
                                    static_cast<float>(w),
                                    size * 2.f,
                                    {0.f, 0.f, 0.f, 0.35f},
                                    {},
                                    0});
                overlay_.push_back({platform::OverlayItem::Kind::Text, static_cast<float>(w) * 0.5f,
                                    static_cast<float>(h) * 0.8f, 0.f, 0.f, engine::Color::White(), status,
                                    static_cast<int>(size)});
            }
        }
        engine::GatherUIDrawList(world_, {static_cast<float>(w), static_cast<float>(h)}, ui_);
        renderer_.Draw(frame_, ui_, overlay_, w, h);
        if (captureNext) {
            shot.width = w;
            shot.height = h;
            renderer_.ReadPixels(w, h, shot.rgba);
            captureNext = false;
        }
        window_.Present();
    }

    bool captureNext = false;
    platform::Image shot;

private:
    engine::World& world_;
    platform::SdlWindow& window_;
    platform::GlesRenderer& renderer_;
    MenuStandIn* menus_;
    engine::FrameBuilder builder_;
    engine::RenderFrame frame_;
    engine::UIDrawList ui_;
    platform::Overlay overlay_;
};

}  // namespace

int RunWindowed(engine::World& world, MenuStandIn* menus, const WindowOptions& options, RunStats& stats) {
    platform::SdlWindow window;
    std::string error;
    // A replay shows the screen it was recorded on, so its interface is laid out the same way.
    int width = options.width, height = options.height;
    if (options.replay && !options.replay->frames.empty() && width == 0) {
        width = static_cast<int>(options.replay->frames.front().input.screenSize.x);
        height = static_cast<int>(options.replay->frames.front().input.screenSize.y);
    }
    if (!window.Open("Tolvane", width, height, error)) {
        std::fprintf(stderr, "%s. Run with --headless to play without a window.\n", error.c_str());
        return 1;
    }
    platform::GlesRenderer renderer;
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "The renderer cannot start: %s\n", error.c_str());
        return 1;
    }
    if (!error.empty()) std::fprintf(stderr, "Text is not drawn: %s\n", error.c_str());
    const auto sound = StartSoundOutput(world);
    // The systems the window reads are made before it joins the frame: World::Tick walks its systems while
    // it calls them, so one made during a hook would move the list under it.
    // The world's input comes from the window; its system reads it before the interface's pointer and
    // the window system's frame.
    auto& inputSystem = world.GetSystem<engine::InputSystem>();
    engine::EventSystem::In(world);
    world.GetSystem<engine::RenderWorld>();
    world.GetSystem<engine::UISystem>();
    engine::InputDriver* previousDriver = inputSystem.driver();
    WindowInput input(window, options.replay, options.input, options.keyStickRadius);
    inputSystem.SetDriver(&input);
    WindowSystem system(world, window, renderer, menus);
    world.AddSystem(&system);

    platform::FramePacer pacer;
    std::vector<double> us;
    const bool counted = options.frames >= 0;
    while (!engine::Application::quitRequested() && (!counted || stats.frames < options.frames) &&
           !input.finished()) {
        if (window.minimized()) {
            window.WaitEvents(100);
            input.Pump();
            pacer.Wait(0);
            continue;
        }
        float dt =
            counted ? kFixedFrameTime : static_cast<float>(std::min(pacer.lastFrameSeconds(), kLongestFrame));
        if (options.replay) dt = options.replay->frames[static_cast<std::size_t>(stats.frames)].dt;
        const bool last = options.replay
                              ? static_cast<std::size_t>(stats.frames) + 1 == options.replay->frames.size()
                              : counted && stats.frames + 1 == options.frames;
        system.captureNext = !options.screenshot.empty() && last;
        const auto start = std::chrono::steady_clock::now();
        world.Tick(dt);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++stats.frames;
        pacer.Wait(window.vsync() ? 0 : engine::Application::targetFrameRate());
    }
    world.RemoveSystem(&system);
    inputSystem.SetDriver(previousDriver);

    FinishStats(world, us, stats);
    if (!options.screenshot.empty()) {
        if (system.shot.rgba.empty()) {
            std::fprintf(stderr, "--screenshot: no frame was drawn\n");
            return 1;
        }
        if (!platform::WritePng(options.screenshot, system.shot, error)) {
            std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace app
