// The game's entry point: reads the command line, prepares the launch (data folder, content, scene; see
// Launch.h), then runs the chosen mode: a window, a headless run, printing one level, or a replay.
#include <climits>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/HeadlessRunner.h"
#include "app/KeyStick.h"
#include "app/Launch.h"
#include "app/LevelPrinter.h"
#include "app/PlaySession.h"
#include "app/WindowRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

/// Prints the level of --level (its sections in play order and the seed) and stops.
int RunPrintLevel(app::Launch& launch) {
    std::string lines, error;
    if (!app::DescribeLevel(*launch.root, launch.options.level, lines, error)) {
        std::fprintf(stderr, "--print-level: %s\n", error.c_str());
        return app::kExitInvalidContent;
    }
    std::fputs(lines.c_str(), stdout);
    std::printf("seed=%u\n", launch.options.seed);
    return app::kExitOk;
}

/// Opens the window and plays in it: the player's input, the bot's with --autoplay, or a recording's.
int PlayInWindow(app::Launch& launch, app::PlaySession& session, app::RunStats& stats) {
    const app::Options& options = launch.options;
    app::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.framesGiven ? options.frames : -1;
    window.screenshot = options.screenshot;
    window.replay = options.mode == app::RunMode::Replay ? &launch.replay : nullptr;
    window.input = options.autoplay ? &session.finger() : nullptr;
    window.keyStickRadius = app::KeyStickRadius(*launch.root);
    return app::RunWindowed(*launch.world, session.menus(), window, stats);
}

int RunWindow(app::Launch& launch) {
    app::PlaySession session(launch);
    if (const auto failed = session.Start()) return *failed;
    app::RunStats stats;
    const int code = PlayInWindow(launch, session, stats);
    return session.Finish(stats, code);
}

/// Nobody touches a headless run: a scripted finger plays it, or with --autoplay the bot, which plays until
/// its levels are done unless a frame count stops it first.
int RunHeadless(app::Launch& launch) {
    app::PlaySession session(launch);
    if (const auto failed = session.Start()) return *failed;
    const app::Options& options = launch.options;
    auto& input = launch.world->GetSystem<engine::InputSystem>();
    input.SetDriver(&session.finger());
    const int frames = options.autoplay && !options.framesGiven ? INT_MAX : options.frames;
    app::RunStats stats = app::RunHeadless(*launch.world, frames, kHeadlessFrameTime);
    input.SetDriver(nullptr);
    return session.Finish(stats, app::kExitOk);
}

/// Plays a recording back, headless or in a window of the recorded size, and says whether it ended in the
/// recorded state.
int RunReplay(app::Launch& launch) {
    app::PlaySession session(launch);
    if (const auto failed = session.Start()) return *failed;
    app::RunStats stats;
    int code = app::kExitOk;
    if (launch.options.headless) {
        stats = app::RunReplay(*launch.world, launch.replay);
    } else {
        code = PlayInWindow(launch, session, stats);
    }
    return session.Finish(stats, code);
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
    app::Launch launch(options);
    if (const auto failed = launch.Prepare()) return *failed;
    switch (launch.options.mode) {
        case app::RunMode::PrintLevel: return RunPrintLevel(launch);
        case app::RunMode::Headless: return RunHeadless(launch);
        case app::RunMode::Replay: return RunReplay(launch);
        case app::RunMode::Window: return RunWindow(launch);
    }
    return app::kExitUsage;
}
