#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/LevelLoop.h"
#include "app/SoundOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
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

/// Draws the world at the end of each frame's updates and handles the window's events at its start.
class WindowSystem final : public engine::WorldSystem {
public:
    WindowSystem(engine::World& world, platform::SdlWindow& window, platform::GlesRenderer& renderer, LevelLoop* loop)
        : world_(world), window_(window), renderer_(renderer), loop_(loop) {
        events_.onQuit = [] { engine::Application::Quit(); };
        events_.onBack = [] { engine::Application::Quit(); };
        events_.onPointerDown = [this](float, float) {
            if (loop_) loop_->Press();
        };
        events_.onFocus = [this](bool focused) { world_.SendApplicationFocus(focused); };
        events_.onPause = [this](bool paused) { world_.SendApplicationPause(paused); };
    }

    void BeginFrame() override {
        window_.PollEvents(events_);
        // The UI sees the mouse as its pointer, in screen pixels from the bottom left.
        float x = 0.f, y = 0.f;
        bool pressed = false;
        window_.Pointer(x, y, pressed);
        int w = 1, h = 1;
        window_.DrawableSize(w, h);
        world_.GetSystem<engine::EventSystem>().ProcessPointer(world_, {x, static_cast<float>(h) - y}, pressed);
    }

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
        if (loop_) {
            const std::string status = loop_->Status();
            if (!status.empty()) {
                const float size = static_cast<float>(h) * 0.035f;
                overlay_.push_back({platform::OverlayItem::Kind::Rect, 0.f, static_cast<float>(h) * 0.8f - size,
                                    static_cast<float>(w), size * 2.f, {0.f, 0.f, 0.f, 0.35f}, {}, 0});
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
    LevelLoop* loop_;
    platform::WindowEvents events_;
    engine::FrameBuilder builder_;
    engine::RenderFrame frame_;
    engine::UIDrawList ui_;
    platform::Overlay overlay_;
};

}  // namespace

int RunWindowed(engine::World& world, LevelLoop* loop, const WindowOptions& options, RunStats& stats) {
    platform::SdlWindow window;
    std::string error;
    if (!window.Open("Tolvane", options.width, options.height, error)) {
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
    world.GetSystem<engine::RenderWorld>();
    world.GetSystem<engine::UISystem>();
    world.GetSystem<engine::EventSystem>();
    WindowSystem system(world, window, renderer, loop);
    world.AddSystem(&system);

    platform::FramePacer pacer;
    std::vector<double> us;
    const bool counted = options.frames >= 0;
    while (!engine::Application::quitRequested() && (!counted || stats.frames < options.frames)) {
        if (window.minimized()) {
            window.WaitEvents(100);
            system.BeginFrame();
            pacer.Wait(0);
            continue;
        }
        const float dt = counted ? kFixedFrameTime : static_cast<float>(std::min(pacer.lastFrameSeconds(), kLongestFrame));
        system.captureNext = counted && !options.screenshot.empty() && stats.frames + 1 == options.frames;
        const auto start = std::chrono::steady_clock::now();
        world.Tick(dt);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++stats.frames;
        pacer.Wait(window.vsync() ? 0 : engine::Application::targetFrameRate());
    }
    world.RemoveSystem(&system);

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
