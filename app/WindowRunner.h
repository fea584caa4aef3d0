#pragma once
// Runs a world in the desktop window with the game's sound: pumps the window's events into the app (closing the window or
// Escape quits; focus and minimising reach the game as focus and pause notices; a mouse press goes to
// the level loop), ticks the world, draws the main camera's view with the GLES renderer after LateUpdate,
// and keeps the loop at the target frame rate when presenting does not wait for the display. While
// minimised the world does not tick.
//
// With `frames` >= 0 it runs that many frames at a fixed 1/60 s each (like the headless runner, so a run
// is repeatable) and, with `screenshot`, writes the last frame as a PNG before exiting.
#include <string>

#include "app/HeadlessRunner.h"

namespace engine {
class World;
}

namespace app {

class LevelLoop;

struct WindowOptions {
    /// 0: the default portrait size.
    int width = 0;
    int height = 0;
    /// -1: until the application quits.
    int frames = -1;
    std::string screenshot;
};

/// Exit code: 0, or 1 when the window cannot be opened or the screenshot cannot be written (with a line
/// on stderr). `stats` gets the run's statistics.
int RunWindowed(engine::World& world, LevelLoop* loop, const WindowOptions& options, RunStats& stats);

}  // namespace app
