#pragma once
// Runs a world in the desktop window with the game's sound: the window is the world's input driver
// (the mouse or the first finger, the arrow keys, WASD or a gamepad stick steer; focus and minimising
// reach the game as focus and pause notices; closing the window quits; Escape is the back key, and stops a
// replay or a script), ticks the world, draws the main camera's view with the GLES renderer after LateUpdate,
// and keeps the loop at the target frame rate when presenting does not wait for the display. While minimised
// the world does not tick.
//
// With `frames` >= 0 it runs that many frames at a fixed 1/60 s each (like the headless runner, so a run
// is repeatable) and, with `screenshot`, writes the last frame as a PNG before exiting. With `replay` it
// plays the recording's frames, their input and frame times, in a window of the recorded screen's size,
// and stops at their end (`screenshot` then writes the replay's last frame). With `input` a script plays
// (the autoplay bot) on the window's screen.
#include <string>

#include "app/HeadlessRunner.h"

namespace engine {
class TouchInput;
class World;
struct Replay;
}  // namespace engine

namespace app {

class MenuStandIn;

struct WindowOptions {
    /// 0: the default portrait size.
    int width = 0;
    int height = 0;
    /// -1: until the application quits.
    int frames = -1;
    std::string screenshot;
    /// A recording to play back instead of the player's input; not owned.
    const engine::Replay* replay = nullptr;
    /// A scripted finger (autoplay) instead of the player's input; not owned.
    engine::TouchInput* input = nullptr;
    /// Offset of the keys' virtual finger at full deflection, screen heights (KeyStickRadius); 0: the
    /// TouchInput default.
    float keyStickRadius = 0.f;
};

/// Exit code: 0, or 1 when the window cannot be opened or the screenshot cannot be written (with a line
/// on stderr). `stats` gets the run's statistics.
int RunWindowed(engine::World& world, MenuStandIn* menus, const WindowOptions& options, RunStats& stats);

}  // namespace app
