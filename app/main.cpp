// The game's entry point: reads the command line, sets up the platform services, loads and validates the
// content, then runs the frame loop in a window or headless.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/ContentHash.h"
#include "app/HeadlessRunner.h"
#include "app/LevelPrinter.h"
#include "app/Recording.h"
#include "app/SoundOutput.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "platform/DataPaths.h"
#include "platform/DiskFileSystem.h"
#include "platform/SdlWindow.h"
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

int RunWindowed(engine::World& world) {
    platform::SdlWindow window;
    std::string error;
    if (!window.Open("Tolvane", 720, 1280, error)) {
        std::fprintf(stderr, "No display available (%s). Run with --headless to play without a window.\n",
                     error.c_str());
        return 1;
    }
    const auto sound = app::StartSoundOutput(world);
    window.RunLoop(world);
    world.SendApplicationQuit();
    return 0;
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
    cli.add_flag("--headless", headless, "Run without a window and print run statistics at exit");
    cli.add_option("--frames", frames, "Frames to run headless (1/60 s each)")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the engine's random source");
    cli.add_option("--scene", scene,
                   "Scene to load (content path); scenes/Demo, or scenes/Game with --print-level");
    cli.add_option("--level", level, "Zero-based level index for --print-level")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag(
        "--print-level", printLevel,
        "Build the level, print its sections in play order, whether it is a boss level and the number "
        "of weapon boxes, then exit");
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and settings");
    cli.add_option("--content", contentDir, "Content folder");
    std::string recordPath;
    std::string replayPath;
    cli.add_option("--record", recordPath,
                   "Write the input of every frame, with the seed and the content's fingerprint, to FILE");
    cli.add_option(
        "--replay", replayPath,
        "Play back a run recorded with --record (with --headless) and check that it ends in the recorded "
        "state");
    CLI11_PARSE(cli, argc, argv);
    if (!replayPath.empty()) {
        for (const char* option : {"--record", "--seed", "--scene", "--frames", "--print-level", "--level"}) {
            if (cli.count(option) > 0) {
                std::fprintf(stderr, "%s does nothing with --replay: the recording sets it\n", option);
                return 1;
            }
        }
        if (!headless) {
            std::fprintf(stderr, "--replay plays back without a window: add --headless\n");
            return 1;
        }
    }

    platform::DiskFileSystem fs;
    engine::Application::SetFileSystem(&fs);
    engine::Application::SetPersistentDataPath(dataDir.empty() ? platform::DefaultDataPath() : dataDir);
    engine::PlayerPrefs::Open(fs, engine::Application::persistentDataPath());
    sdk::LocalPublisherServices publisherServices(fs, engine::Application::persistentDataPath());
    engine::Services::SetPublisher(&publisherServices);
    sdk::LocalGameAnalytics gameAnalytics(fs, engine::Application::persistentDataPath());
    engine::Services::SetAnalytics(&gameAnalytics);

    if (contentDir.empty()) contentDir = platform::FindContentRoot();
    if (contentDir.empty()) {
        std::fprintf(stderr, "No content folder found; pass --content DIR\n");
        return 2;
    }
    const std::uint64_t contentHash =
        recordPath.empty() && replayPath.empty() ? 0 : app::HashContent(fs, contentDir);
    engine::Replay replay;
    if (!replayPath.empty()) {
        std::string error;
        if (!app::LoadReplay(fs, replayPath, contentHash, replay, error)) {
            std::fprintf(stderr, "%s\nThe replay is not played.\n", error.c_str());
            return 2;
        }
        seed = replay.seed;
        scene = replay.scene;
    }
    engine::Random::InitState(seed);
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

    if (scene.empty()) scene = printLevel ? "scenes/Game" : "scenes/Demo";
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
    app::Recording recording;
    if (!recordPath.empty()) recording.Begin(world, seed, contentHash, SceneAsset(scene));
    int code = 0;
    app::RunStats stats;
    if (!replayPath.empty()) {
        stats = app::RunReplay(world, replay);
    } else if (headless) {
        engine::ScriptedInput finger(app::AutoplayFinger);
        world.GetSystem<engine::InputSystem>().SetDriver(&finger);
        stats = app::RunHeadless(world, frames, kHeadlessFrameTime);
        world.GetSystem<engine::InputSystem>().SetDriver(nullptr);
    } else {
        code = RunWindowed(world);
    }
    if (!recordPath.empty()) {
        std::string error;
        if (!recording.Save(world, fs, recordPath, error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            code = 2;
        }
    }
    world.SendApplicationQuit();
    if (!headless) return code;
    std::printf("%s\n", stats.Line().c_str());
    if (!replayPath.empty()) {
        if (stats.stateHash != replay.finalStateHash) {
            std::printf("replay: the final state differs from the recording (recorded %016llx)\n",
                        static_cast<unsigned long long>(replay.finalStateHash));
            return 1;
        }
        std::printf("replay: the final state matches the recording\n");
    }
    return code;
}
