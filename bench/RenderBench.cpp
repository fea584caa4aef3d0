// Drawing benchmarks on the shipped content: the engine side of a frame (gathering, culling and sorting
// renderers into instanced batches) and the whole frame through the GLES renderer in an offscreen
// 720 x 1280 window (Mesa's llvmpipe on machines without a GPU), with 100 and 1,000 enemies on screen
// over a ground of 220 tiles and the character. Counters: draw calls, batches, instances, culled
// renderers; for the GL frame also frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Screen.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/UIDrawList.h"
#include "game/GameTypes.h"
#include "platform/DiskFileSystem.h"
#include "platform/GlesRenderer.h"
#include "platform/SdlWindow.h"
#include "toolkit/ToolkitTypes.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

void LoadContent() {
    // The initialiser of a local static runs once per process, so later scenes only test its
    // result. The types are registered before LoadAll reads content that may use them.
    static const bool loaded = [] {
        engine::RegisterEngineTypes();
        Pelk::Toolkit::RegisterToolkitTypes();
        Tolvane::RegisterGameTypes();
        app::RegisterDemoTypes();
        platform::DiskFileSystem fs;
        return engine::ContentLoader::LoadAll(fs, CONTENT_DIR).ok();
    }();
    if (!loaded) std::abort();
}

/// The game's framing: the camera rig at the character, the enemies in a block ahead of it.
struct Scene {
    engine::World world;
    // Points to a component that lives in world, so it is valid only as long as this scene.
    engine::Camera* camera = nullptr;

    explicit Scene(int enemies) {
        LoadContent();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject* rig = world.CreateGameObject("CameraRig");
        engine::GameObject* cam = world.CreateGameObject("Camera", &rig->transform());
        cam->transform().SetLocalPosition({0.f, 25.f, -14.f});
        cam->transform().SetLocalEulerAngles({56.f, 0.f, 0.f});
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.f;
        camera->farClipPlane = 200.f;
        engine::GameObject* sun = world.CreateGameObject("Sun");
        sun->transform().SetEulerAngles({55.f, -30.f, 0.f});
        sun->AddComponent<engine::Light>()->intensity = 0.8f;
        // 10 columns by 22 rows, 2 apart: x runs from -9 to 9 and z from -10 to 32.
        Place("templates/level/GroundTile", 220, 10, 2.f, 2.f, {-9.f, 0.f, -10.f});
        Place("templates/players/Hero", 1, 1, 1.f, 1.f, {0.f, 0.f, 0.f});
        // Both crowd sizes share a 16 by 24 block, so only the density changes: 100 enemies stand
        // in 10 columns 1.6 apart and 10 rows 2.4 apart, 1,000 in 25 columns 0.64 apart and 40
        // rows 0.6 apart. Adding columns - 1 rounds the row count up.
        const int columns = enemies >= 1000 ? 25 : 10;
        Place("templates/enemies/Enemy", enemies, columns, 16.f / static_cast<float>(columns),
              24.f / static_cast<float>((enemies + columns - 1) / columns), {-8.f, 0.f, 2.f});
    }

    // Fills a row along x, then moves on along z; columns must not be 0. For the ground, i = 13 is
    // column 3 of row 1 and lands at (-3, 0, -8). Content must be loaded first, since a missing
    // template aborts the process.
    void Place(const char* path, int count, int columns, float dx, float dz, const engine::Vector3& origin) {
        const auto* tmpl = engine::Assets::Get<engine::GameObject>(path);
        if (!tmpl) std::abort();
        engine::GameObject* parent = world.CreateGameObject(path);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* copy = engine::Instantiate(*tmpl, &parent->transform());
            copy->transform().SetPosition(origin + engine::Vector3(static_cast<float>(i % columns) * dx, 0.f,
                                                                   static_cast<float>(i / columns) * dz));
        }
    }
};

void FrameCounters(benchmark::State& state, const engine::RenderFrame& frame) {
    // Shadows add one batch however many there are, and none when the list is empty: 5 opaque and
    // 2 transparent batches with shadows give 8. The frame holds the last Build, so this is called
    // after the loop.
    state.counters["batches"] =
        static_cast<double>(frame.opaque.size() + frame.transparent.size() + (frame.shadows.empty() ? 0 : 1));
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["culled"] = frame.renderersCulled;
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    engine::FrameBuilder builder;
    engine::RenderFrame frame;
    engine::RenderWorld& rw = scene.world.GetSystem<engine::RenderWorld>();
    // The world is not ticked, so Build alone is timed, on an unchanged scene and into the same
    // frame object.
    for (auto _ : state) {
        builder.Build(rw, *scene.camera, frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    FrameCounters(state, frame);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// One offscreen window and renderer for every GL benchmark.
struct Gpu {
    // Members are destroyed in reverse order, so the renderer goes while its window still exists.
    platform::SdlWindow window;
    platform::GlesRenderer renderer;
    bool ok = false;
    Gpu() {
        // The last argument 0 keeps a value already set in the environment, so another driver can
        // be chosen from outside. This has to come before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        // Init runs only if the window opened, so error holds the message of the step that failed.
        ok = window.Open("bench", kWidth, kHeight, error) && renderer.Init(error);
        if (!ok) std::fprintf(stderr, "no GL window: %s\n", error.c_str());
    }
};

void BM_GpuFrame(benchmark::State& state) {
    // Created on the first call and kept for later ones, so a run that filters this benchmark out
    // opens no window.
    static Gpu gpu;
    if (!gpu.ok) {
        state.SkipWithError("no GL ES 3.0 window");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)));
    engine::FrameBuilder builder;
    engine::RenderFrame frame;
    engine::RenderWorld& rw = scene.world.GetSystem<engine::RenderWorld>();
    // Nothing is put into the overlay or the UI list, so the frame measures the scene's drawing.
    const platform::Overlay overlay;
    const engine::UIDrawList ui;
    for (auto _ : state) {
        builder.Build(rw, *scene.camera, frame);
        gpu.renderer.Draw(frame, ui, overlay, kWidth, kHeight);
        gpu.renderer.Finish();
    }
    FrameCounters(state, frame);
    state.counters["draw_calls"] = gpu.renderer.drawCalls();
    // A rate counter is divided by the elapsed time, which UseRealTime makes wall time: 300
    // iterations in 5 seconds show as 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GpuFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
