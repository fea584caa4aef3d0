#include "app/Launch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/ContentHash.h"
#include "app/ExitCode.h"
#include "app/Recording.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/EffectRandom.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "platform/DataPaths.h"
#include "toolkit/ToolkitTypes.h"

namespace app {
namespace {

/// "content/scenes/Demo.json", "scenes/Demo.json" and "scenes/Demo" all name the asset "scenes/Demo".
std::string AssetOfScene(std::string path) {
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

}  // namespace

std::string Launch::SceneAsset() const {
    return AssetOfScene(options.scene.empty() ? "scenes/Game" : options.scene);
}

std::optional<int> Launch::Prepare() {
    if (!options.seedGiven) options.seed = LaunchSeed();
    const std::string contentDir =
        options.contentDir.empty() ? platform::FindContentRoot() : options.contentDir;
    if (contentDir.empty()) {
        std::fprintf(stderr, "No content folder found; pass --content DIR\n");
        return kExitInvalidContent;
    }
    // A recording is tied to the content it was made with; a replay starts the way the recorded run did.
    const bool replaying = options.mode == RunMode::Replay;
    contentHash = options.recordPath.empty() && !replaying ? 0 : HashContent(fs, contentDir);
    if (replaying) {
        std::string error;
        if (!LoadReplay(fs, options.replayPath, contentHash, replay, error)) {
            std::fprintf(stderr, "%s\nThe replay is not played.\n", error.c_str());
            return kExitInvalidContent;
        }
        options.seed = replay.seed;
        options.scene = replay.scene;
        options.level = replay.level;
    }
    if (const std::optional<int> failed = OpenData()) return failed;
    engine::Random::InitState(options.seed);
    engine::EffectRandom::InitState(options.seed);
    engine::Physics::SetThreadCount(
        options.threads > 0 ? options.threads
                            : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4));
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    RegisterDemoTypes();
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, contentDir);
    std::fprintf(stderr, "%s\n", report.Summary().c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "The content is invalid (%d errors in %d files); the game does not start.\n",
                     report.errors, report.filesWithErrors);
        return kExitInvalidContent;
    }
    world.emplace();
    // The input is read first in every frame, then the interface's pointer, then whatever joins later
    // (the menu stand-in looks at the frame's touch).
    engine::EventSystem::In(*world);
    root = engine::LoadScene(*world, SceneAsset());
    // A scene the command line names is a usage error; the default one missing is a content error.
    if (!root) return options.scene.empty() ? kExitInvalidContent : kExitUsage;
    return std::nullopt;
}

// A replay plays in a data folder in memory that holds what the recorded run's folder held; a recording
// notes what the folder holds before any game code reads it.
std::optional<int> Launch::OpenData() {
    if (options.mode == RunMode::Replay) {
        data.OpenInMemory(replay.data);
        return std::nullopt;
    }
    // An autoplay run from a given level plays in a folder in memory too, from a record made for it.
    if (options.autoplay && options.levelGiven) {
        data.OpenInMemory({});
        return std::nullopt;
    }
    const std::string dataDir = options.dataDirGiven ? options.dataDir : platform::DefaultDataPath();
    if (options.mode == RunMode::PrintLevel) {
        // Printing a level reads what the player's folder holds (the cohort picks the level catalogue)
        // and writes nothing there: it plays in a copy in memory.
        engine::DataSnapshot held;
        if (std::string error; !DataFolder::Snapshot(fs, dataDir, held, error)) {
            std::fprintf(stderr, "--print-level: %s\n", error.c_str());
            return kExitRunFailure;
        }
        data.OpenInMemory(held);
        return std::nullopt;
    }
    if (std::string error; !platform::PrepareDataFolder(dataDir, error)) {
        std::fprintf(stderr, "%s: the data folder \"%s\" %s\n",
                     options.dataDirGiven ? "--data-dir" : "data folder", dataDir.c_str(), error.c_str());
        return kExitRunFailure;
    }
    if (std::string error;
        !options.recordPath.empty() && !DataFolder::Snapshot(fs, dataDir, dataAtStart, error)) {
        std::fprintf(stderr, "--record: %s; the run is not recorded\n", error.c_str());
        return kExitRunFailure;
    }
    data.OpenOnDisk(fs, dataDir);
    return std::nullopt;
}

}  // namespace app
