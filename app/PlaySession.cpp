/*
 * Sets up and takes down what surrounds a played run; the frames themselves are run by the caller
 * between Start and Finish. Start gives the world pointers to this session's own members, so the
 * session must stay alive until Finish has removed them. Exit codes pass through both: Start
 * returns one only to refuse the run, and Finish hands on the runner's code or turns a success
 * into a failure.
 */
#include "app/PlaySession.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/ExitCode.h"
#include "app/Launch.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayLevel.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"

namespace app {

// The finger begins with the fixed pattern; Start replaces it with the bot's script only for
// autoplay.
PlaySession::PlaySession(Launch& launch)
    : launch_(launch), bot_(launch.options.policy), finger_(AutoplayFinger) {}

std::optional<int> PlaySession::Start() {
    const Options& options = launch_.options;
    engine::World& world = *launch_.world;
    engine::GameObject& root = *launch_.root;
    const bool replaying = options.mode == RunMode::Replay;
    // Without autoplay a given level does not touch the saved record here; it is only noted in a
    // recording.
    if (options.autoplay && options.levelGiven) {
        if (!StartFromLevel(root, options.level)) {
            std::fprintf(stderr, "--level: the scene has no saved record to play a level from\n");
            return kExitUsage;
        }
        // Its recording keeps that record, so that the replay starts from it.
        if (std::string error;
            !options.recordPath.empty() &&
            !DataFolder::Snapshot(*engine::Application::fileSystem(),
                                  engine::Application::persistentDataPath(), launch_.dataAtStart, error)) {
            std::fprintf(stderr, "--record: %s; the run is not recorded\n", error.c_str());
            return kExitRunFailure;
        }
    }
    // The scene's application controller prepares the saved player's level before the first frame. Scripted
    // runs (a frame count, or the bot) have nobody to press start: their level starts as soon as it is
    // prepared.
    hasLevel_ = menus_.Attach(root);
    // A replay takes the recorded choice, not its own options: a run started by a touch and
    // replayed headless must still wait for that recorded touch, or its frames would meet a level
    // already under way.
    const bool autoStart =
        replaying ? launch_.replay.autoStart : options.headless || options.framesGiven || options.autoplay;
    if (hasLevel_) {
        menus_.autoStart = autoStart;
        world.AddSystem(&menus_);
    }
    if (!options.recordPath.empty()) {
        engine::Replay start;
        start.seed = options.seed;
        start.contentHash = launch_.contentHash;
        start.scene = launch_.SceneAsset();
        start.level = options.level;
        start.autoStart = autoStart;
        // Moves the files out of the Launch, so dataAtStart must not be read after this.
        start.data = std::move(launch_.dataAtStart);
        recording_.Begin(world, start);
    }
    if (options.autoplay) {
        if (!bot_.Attach(root) || !levels_.Attach(root)) {
            std::fprintf(stderr, "--autoplay: the scene has no level to play\n");
            return kExitUsage;
        }
        finger_.SetScript([this](std::int64_t, engine::ScriptedInput& in) { bot_.Drive(in); });
        levels_.levels = options.levels;
        levels_.onLevel = [](const LevelResult& r) {
            std::printf("%s\n", r.Line().c_str());
            std::fflush(stdout);
        };
        world.AddSystem(&levels_);
    }
    return std::nullopt;
}

int PlaySession::Finish(RunStats& stats, int code) {
    const Options& options = launch_.options;
    engine::World& world = *launch_.world;
    const bool replaying = options.mode == RunMode::Replay;
    if (options.autoplay) world.RemoveSystem(&levels_);
    // Saving hashes the world, so it comes before SendApplicationQuit: the hash then describes the
    // state the frames left, without what the quit notice may change.
    if (!options.recordPath.empty()) {
        std::string error;
        if (!recording_.Save(world, launch_.fs, options.recordPath, error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            if (code == kExitOk) code = kExitRunFailure;
        }
    }
    if (hasLevel_) world.RemoveSystem(&menus_);
    stats.seed = options.seed;
    world.SendApplicationQuit();
    if (options.autoplay) {
        std::printf("%s %s\n", levels_.Summary().c_str(), stats.Line().c_str());
        // One timed-out level fails an otherwise good run; a code that already reports a failure
        // is kept.
        if (levels_.Count(LevelResult::Outcome::Timeout) > 0 && code == kExitOk) code = kExitRunFailure;
    } else if (options.headless || replaying || (options.framesGiven && code == kExitOk)) {
        // A windowed run with a frame count prints its statistics only on success, headless runs
        // and replays in either case.
        std::printf("%s\n", stats.Line().c_str());
    }
    // A replay that already failed is not compared and keeps its code.
    if (replaying && code == kExitOk) {
        if (stats.stateHash != launch_.replay.finalStateHash) {
            std::printf("replay: the final state differs from the recording (recorded %016llx)\n",
                        static_cast<unsigned long long>(launch_.replay.finalStateHash));
            return kExitRunFailure;
        }
        std::printf("replay: the final state matches the recording\n");
    }
    return code;
}

}  // namespace app
