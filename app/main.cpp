// The game's entry point: reads the command line, sets up the platform services, loads and validates the
// content, then runs the frame loop in a window or headless.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/AutoplayLevel.h"
#include "app/AutoplayReport.h"
#include "app/CommandLine.h"
#include "app/ContentHash.h"
#include "app/DataFolder.h"
#include "app/ExitCode.h"
#include "app/HeadlessRunner.h"
#include "app/KeyStick.h"
#include "app/LevelPrinter.h"
#include "app/MenuStandIn.h"
#include "app/Recording.h"
#include "app/WindowRunner.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/EffectRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameTypes.h"
#include "platform/DataPaths.h"
#include "platform/DiskFileSystem.h"
#include "toolkit/ToolkitTypes.h"

namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

/// "content/scenes/Demo.json", "scenes/Demo.json" and "scenes/Demo" all name the asset "scenes/Demo".
std::string SceneAsset(std::string path) {
    if (path.rfind("content/", 0) == 0) path = path.substr(8);
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
    return path;
}

/// Seed of a launch without --seed: the OS's random source, mixed with the clock in case that source is
/// missing or fixed.
std::uint32_t LaunchSeed() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::uint32_t seed = static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
    try {
        std::random_device device;
        seed ^= device();
    } catch (const std::exception&) {
        // The clock alone still differs between launches.
    }
    return seed;
}

/// Opens the data folder of a run on the disk; with --record, first notes what it holds. An exit code when
/// the folder cannot be used, else 0.
int OpenDataFolder(const app::Options& options, engine::FileSystem& fs, app::DataFolder& data,
                   engine::DataSnapshot& atStart) {
    const std::string dataDir = options.dataDirGiven ? options.dataDir : platform::DefaultDataPath();
    if (std::string error; !platform::PrepareDataFolder(dataDir, error)) {
        std::fprintf(stderr, "%s: the data folder \"%s\" %s\n",
                     options.dataDirGiven ? "--data-dir" : "data folder", dataDir.c_str(), error.c_str());
        return app::kExitRunFailure;
    }
    if (std::string error;
        !options.recordPath.empty() && !app::DataFolder::Snapshot(fs, dataDir, atStart, error)) {
        std::fprintf(stderr, "--record: %s; the run is not recorded\n", error.c_str());
        return app::kExitRunFailure;
    }
    data.OpenOnDisk(fs, dataDir);
    return app::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    const app::CommandLine::Result parsed =
        app::CommandLine::Parse({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)}, options);
    if (!parsed.run) {
        std::fputs(parsed.text.c_str(), parsed.exitCode == app::kExitOk ? stdout : stderr);
        return parsed.exitCode;
    }

    platform::DiskFileSystem fs;
    if (!options.seedGiven) options.seed = LaunchSeed();

    std::string contentDir = options.contentDir.empty() ? platform::FindContentRoot() : options.contentDir;
    if (contentDir.empty()) {
        std::fprintf(stderr, "No content folder found; pass --content DIR\n");
        return app::kExitInvalidContent;
    }
    // A recording is tied to the content it was made with; a replay starts the way the recorded run did.
    const bool replaying = options.mode == app::RunMode::Replay;
    const std::uint64_t contentHash =
        options.recordPath.empty() && !replaying ? 0 : app::HashContent(fs, contentDir);
    engine::Replay replay;
    if (replaying) {
        std::string error;
        if (!app::LoadReplay(fs, options.replayPath, contentHash, replay, error)) {
            std::fprintf(stderr, "%s\nThe replay is not played.\n", error.c_str());
            return app::kExitInvalidContent;
        }
        options.seed = replay.seed;
        options.scene = replay.scene;
        options.level = replay.level;
    }
    // A replay plays in a data folder in memory that holds what the recorded run's folder held; a
    // recording notes that before any game code reads the folder.
    app::DataFolder data;
    engine::DataSnapshot dataAtStart;
    // An autoplay run from a given level plays in a folder in memory too, from a record made for it.
    const bool fromLevel = options.autoplay && options.levelGiven;
    if (replaying) {
        data.OpenInMemory(replay.data);
    } else if (fromLevel) {
        data.OpenInMemory({});
    } else if (options.mode == app::RunMode::PrintLevel) {
        // Printing a level reads what the player's folder holds (the cohort picks the level catalogue)
        // and writes nothing there: it plays in a copy in memory.
        engine::DataSnapshot held;
        const std::string dataDir = options.dataDirGiven ? options.dataDir : platform::DefaultDataPath();
        if (std::string error; !app::DataFolder::Snapshot(fs, dataDir, held, error)) {
            std::fprintf(stderr, "--print-level: %s\n", error.c_str());
            return app::kExitRunFailure;
        }
        data.OpenInMemory(held);
    } else if (const int failed = OpenDataFolder(options, fs, data, dataAtStart)) {
        return failed;
    }
    engine::Random::InitState(options.seed);
    engine::EffectRandom::InitState(options.seed);
    engine::Physics::SetThreadCount(
        options.threads > 0 ? options.threads
                            : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4));
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, contentDir);
    std::fprintf(stderr, "%s\n", report.Summary().c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "The content is invalid (%d errors in %d files); the game does not start.\n",
                     report.errors, report.filesWithErrors);
        return app::kExitInvalidContent;
    }

    const bool printLevel = options.mode == app::RunMode::PrintLevel;
    const std::string scene = options.scene.empty() ? "scenes/Game" : options.scene;
    engine::World world;
    engine::GameObject* root = engine::LoadScene(world, SceneAsset(scene));
    // A scene the command line names is a usage error; the default one missing is a content error.
    if (!root) return options.scene.empty() ? app::kExitInvalidContent : app::kExitUsage;
    if (printLevel) {
        std::string lines, error;
        if (!app::DescribeLevel(*root, options.level, lines, error)) {
            std::fprintf(stderr, "--print-level: %s\n", error.c_str());
            return app::kExitInvalidContent;
        }
        std::fputs(lines.c_str(), stdout);
        std::printf("seed=%u\n", options.seed);
        return app::kExitOk;
    }
    const bool headless = options.headless;
    const bool autoplay = options.autoplay;
    if (fromLevel) {
        if (!app::StartFromLevel(*root, options.level)) {
            std::fprintf(stderr, "--level: the scene has no saved record to play a level from\n");
            return app::kExitUsage;
        }
        // Its recording keeps that record, so that the replay starts from it.
        if (std::string error; !options.recordPath.empty() &&
                               !app::DataFolder::Snapshot(*engine::Application::fileSystem(),
                                                          engine::Application::persistentDataPath(), dataAtStart, error)) {
            std::fprintf(stderr, "--record: %s; the run is not recorded\n", error.c_str());
            return app::kExitRunFailure;
        }
    }
    // The input is read before the menu stand-in looks at it: the start is a touch of the frame.
    auto& input = world.GetSystem<engine::InputSystem>();
    // The scene's application controller prepares the saved player's level before the first frame. Scripted
    // runs (a frame count, or the bot) have nobody to press start: their level starts as soon as it is
    // prepared.
    app::MenuStandIn menus;
    const bool hasLevel = menus.Attach(*root);
    const bool autoStart = replaying ? replay.autoStart : headless || options.framesGiven || autoplay;
    if (hasLevel) {
        menus.autoStart = autoStart;
        world.AddSystem(&menus);
    }
    app::Recording recording;
    if (!options.recordPath.empty()) {
        engine::Replay start;
        start.seed = options.seed;
        start.contentHash = contentHash;
        start.scene = SceneAsset(scene);
        start.level = options.level;
        start.autoStart = autoStart;
        start.data = std::move(dataAtStart);
        recording.Begin(world, start);
    }
    // Nobody touches a headless run: a scripted finger plays it, or with --autoplay the bot.
    app::AutoplayBot bot(options.policy);
    engine::ScriptedInput finger(app::AutoplayFinger);
    app::AutoplayReport levels;
    if (autoplay) {
        if (!bot.Attach(*root) || !levels.Attach(*root)) {
            std::fprintf(stderr, "--autoplay: the scene has no level to play\n");
            return app::kExitUsage;
        }
        finger.SetScript([&bot](std::int64_t, engine::ScriptedInput& in) { bot.Drive(in); });
        levels.levels = options.levels;
        levels.onLevel = [](const app::LevelResult& r) {
            std::printf("%s\n", r.Line().c_str());
            std::fflush(stdout);
        };
        world.AddSystem(&levels);
    }
    app::RunStats stats;
    int code = app::kExitOk;
    if (headless && replaying) {
        stats = app::RunReplay(world, replay);
    } else if (headless) {
        input.SetDriver(&finger);
        // The bot plays until its levels are done, unless a frame count stops it first.
        const int frames = autoplay && !options.framesGiven ? INT_MAX : options.frames;
        stats = app::RunHeadless(world, frames, kHeadlessFrameTime);
        input.SetDriver(nullptr);
    } else {
        app::WindowOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.frames = options.framesGiven ? options.frames : -1;
        window.screenshot = options.screenshot;
        window.replay = replaying ? &replay : nullptr;
        window.input = autoplay ? &finger : nullptr;
        window.keyStickRadius = app::KeyStickRadius(*root);
        code = app::RunWindowed(world, hasLevel ? &menus : nullptr, window, stats);
    }
    if (autoplay) world.RemoveSystem(&levels);
    if (!options.recordPath.empty()) {
        std::string error;
        if (!recording.Save(world, fs, options.recordPath, error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            if (code == app::kExitOk) code = app::kExitRunFailure;
        }
    }
    if (hasLevel) world.RemoveSystem(&menus);
    stats.seed = options.seed;
    world.SendApplicationQuit();
    if (autoplay) {
        std::printf("%s %s\n", levels.Summary().c_str(), stats.Line().c_str());
        if (levels.Count(app::LevelResult::Outcome::Timeout) > 0 && code == app::kExitOk) code = app::kExitRunFailure;
    } else if (headless || replaying || (options.framesGiven && code == app::kExitOk)) {
        std::printf("%s\n", stats.Line().c_str());
    }
    if (replaying && code == app::kExitOk) {
        if (stats.stateHash != replay.finalStateHash) {
            std::printf("replay: the final state differs from the recording (recorded %016llx)\n",
                        static_cast<unsigned long long>(replay.finalStateHash));
            return app::kExitRunFailure;
        }
        std::printf("replay: the final state matches the recording\n");
    }
    return code;
}
