#pragma once
// A run that plays the scene of a Launch (a window, a headless run or a replay) and what surrounds it:
//   - Start(): an autoplay run from a given level first gets its fresh saved record (and a recording keeps
//     it); the menu stand-in follows the scene's application controller, starting each prepared level at
//     once in scripted runs (a frame count, the bot, headless) or when the recorded run did; a recording
//     begins; with --autoplay the bot drives the finger and its report prints a line per level;
//   - Finish(): the report and the stand-in leave the world, the recording is saved, the world hears that
//     the application quits, and the run's lines are printed: the autoplay summary with the statistics, or
//     the statistics alone (headless runs, replays, windowed runs with a frame count); a replay then says
//     whether it ended in the recorded state.
// Systems join the world in this order after its input system, which reads the frame's touch first.
#include <optional>

#include "app/HeadlessRunner.h"
#include "app/MenuStandIn.h"
#include "app/Recording.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/AutoplayReport.h"
#include "engine/input/ScriptedInput.h"

namespace app {

class Launch;

class PlaySession {
public:
    explicit PlaySession(Launch& launch);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// An exit code when the run cannot start (the reason is printed), else none.
    std::optional<int> Start();
    /// The run's exit code, from `code`, the runner's.
    int Finish(RunStats& stats, int code);

    /// The stand-in, when the scene has a level to play.
    MenuStandIn* menus() { return hasLevel_ ? &menus_ : nullptr; }
    /// The headless runs' finger: the scripted pattern, or the bot with --autoplay.
    engine::ScriptedInput& finger() { return finger_; }

private:
    Launch& launch_;
    MenuStandIn menus_;
    bool hasLevel_ = false;
    Recording recording_;
    AutoplayBot bot_;
    engine::ScriptedInput finger_;
    AutoplayReport levels_;
};

}  // namespace app
