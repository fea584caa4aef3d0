// The game's entry point: reads the command line, sets up the platform services, loads and validates the
// content, then runs the frame loop in a window or headless.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "app/LevelLoop.h"
#include "app/LevelPrinter.h"
#include "app/WindowRunner.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/EffectRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "platform/DataPaths.h"
#include "platform/DiskFileSystem.h"
#include "sdk/LocalGameAnalytics.h"
#include "sdk/LocalPublisherServices.h"
#include "toolkit/ToolkitTypes.h"

namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

/// "content/scenes/Demo.json", "scenes/Demo.json" and "scenes/Demo" all name the asset "scenes/Demo".
std::string SceneAsset(std::string path) {
    if (path.rfind("content/", 0) == 0) path = path.substr(8);
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
    return path;
}

/// "720x1280" into width and height; false for anything else.
bool ParseWindowSize(const std::string& text, app::WindowOptions& options) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 90 || h < 90 || w > 8192 || h > 8192) return false;
    options.width = w;
    options.height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Tolvane: a 3D arcade shooter"};
    bool headless = false;
    int frames = 600;
    std::uint32_t seed = 1;
    std::string scene;
    std::int64_t level = 0;
    bool printLevel = false;
    std::string dataDir;
    std::string contentDir;
    std::string windowSize;
    std::string screenshot;
    cli.add_flag("--headless", headless, "Run without a window and print run statistics at exit");
    cli.add_option("--frames", frames,
                   "Frames to run (1/60 s each; 600 headless, until the window closes otherwise), then print run "
                   "statistics and exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--window", windowSize, "Window size WxH in pixels (default: 720x1280 or what the display fits)");
    cli.add_option("--screenshot", screenshot, "With --frames N: write frame N as a PNG file");
    cli.add_option("--seed", seed, "Seed of the engine's random source");
    cli.add_option("--scene", scene, "Scene to load (content path; default scenes/Game, the demo is scenes/Demo)");
    cli.add_option("--level", level, "Zero-based level index to play (or to print with --print-level)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--print-level", printLevel,
                 "Build the level, print its sections in play order, whether it is a boss level and the number "
                 "of weapon boxes, then exit");
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and settings");
    cli.add_option("--content", contentDir, "Content folder");
    CLI11_PARSE(cli, argc, argv);
    app::WindowOptions windowOptions;
    if (!windowSize.empty() && !ParseWindowSize(windowSize, windowOptions)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT, each from 90 to 8192 (for example 720x1280)\n");
        return 1;
    }
    const bool framesGiven = cli.count("--frames") > 0;
    if (!screenshot.empty() && (headless || !framesGiven)) {
        std::fprintf(stderr, "--screenshot needs --frames N and a window (not --headless)\n");
        return 1;
    }

    platform::DiskFileSystem fs;
    engine::Application::SetFileSystem(&fs);
    engine::Application::SetPersistentDataPath(dataDir.empty() ? platform::DefaultDataPath() : dataDir);
    engine::PlayerPrefs::Open(fs, engine::Application::persistentDataPath());
    sdk::LocalPublisherServices publisherServices(fs, engine::Application::persistentDataPath());
    engine::Services::SetPublisher(&publisherServices);
    sdk::LocalGameAnalytics gameAnalytics(fs, engine::Application::persistentDataPath());
    engine::Services::SetAnalytics(&gameAnalytics);
    engine::Random::InitState(seed);
    engine::EffectRandom::InitState(seed);

    if (contentDir.empty()) contentDir = platform::FindContentRoot();
    if (contentDir.empty()) {
        std::fprintf(stderr, "No content folder found; pass --content DIR\n");
        return 2;
    }
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, contentDir);
    std::fprintf(stderr, "%s\n", report.Summary().c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "The content is invalid (%d errors in %d files); the game does not start.\n",
                     report.errors, report.filesWithErrors);
        return 2;
    }

    if (scene.empty()) scene = "scenes/Game";
    engine::World world;
    engine::GameObject* root = engine::LoadScene(world, SceneAsset(scene));
    if (!root) return 2;
    if (printLevel) {
        std::string lines, error;
        if (!app::DescribeLevel(*root, level, lines, error)) {
            std::fprintf(stderr, "--print-level: %s\n", error.c_str());
            return 2;
        }
        std::fputs(lines.c_str(), stdout);
        return 0;
    }
    // Scripted runs (a frame count) have nobody to press start: their level starts at once.
    app::LevelLoop loop;
    const bool hasLevel = loop.Attach(*root);
    if (hasLevel) {
        loop.autoStart = headless || framesGiven;
        world.AddSystem(&loop);
        loop.Warmup(level);
    }
    app::RunStats stats;
    int code = 0;
    if (headless) {
        stats = app::RunHeadless(world, frames, kHeadlessFrameTime);
    } else {
        windowOptions.frames = framesGiven ? frames : -1;
        windowOptions.screenshot = screenshot;
        code = app::RunWindowed(world, hasLevel ? &loop : nullptr, windowOptions, stats);
    }
    if (hasLevel) world.RemoveSystem(&loop);
    world.SendApplicationQuit();
    if (headless || (framesGiven && code == 0)) std::printf("%s\n", stats.Line().c_str());
    return code;
}
