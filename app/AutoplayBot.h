#pragma once
// The bot of --autoplay: it plays the game scene with a finger, as a player would, through the scripted
// input driver (every action is a touch: down, drag, lift); it only reads the game to decide.
//
// While a level is played the finger stays down near the middle of the screen and drags at full deflection
// (within the stick's follow limit, so the stick's centre stays where the finger went down) in the
// direction the bot wants to run, which the input maps to the ground plane (screen x to world x, screen y
// to world z). Each frame it picks that direction from:
//   - the enemies: it backs off from those closer than its standoff distance (the nearest weigh most) and
//     circles round the crowd (keeping the side that leads away from the ground's edges), and closes in on
//     the nearest one when none is within weapon reach, so the weapons, which fire on their own, keep
//     hitting;
//   - the special wave: once it is charged, it runs into the crowd and lifts the finger (releasing the
//     wave) when enough enemies are inside the wave's radius, or at once when one is about to touch it
//     and the gauge holds at least a quarter; the next frame the finger goes down again;
//   - loot: coins, buffs and open weapon boxes near it, when no enemy is close;
//   - the ground's edges, which push it back in, and the locked end zones, which it keeps off while
//     enemies are left (a zone opening under it would end the level at once);
//   - the end: once the last enemy is dead it walks into the nearest end zone; in the end zone it waits
//     for the rewards to spread, then lifts to release the end-zone attack.
// Between levels (menus, end screens) the finger is up. The bot keeps no state that the game does not
// also see, so a run with the same seed plays the same way.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace Tolvane {
class CoreController;
class InputController;
class Player;
}  // namespace Tolvane

namespace app {

class AutoplayBot {
public:
    /// Follows the core controller of the application controller under `scene`; false without one.
    bool Attach(engine::GameObject& scene);
    /// One frame of touches; the script of the run's ScriptedInput.
    void Drive(engine::ScriptedInput& input);

private:
    struct Decision {
        /// Where to run on the ground plane (x, z); zero to stand still.
        engine::Vector2 move{0.f};
        bool release = false;
    };

    Decision Play(Tolvane::Player& player);
    Decision EndLevel();
    /// Pushes away from the ground's edges, zero well inside.
    engine::Vector2 EdgePush(const engine::Vector2& at) const;
    /// Pushes away from the locked end zones, zero beyond a few units.
    engine::Vector2 ZonePush(const engine::Vector2& at) const;
    /// The nearest catchable pickup within `radius`, if any.
    bool NearestLoot(const engine::Vector2& at, float radius, engine::Vector2& out) const;

    engine::Ref<Tolvane::CoreController> core_;
    engine::Ref<Tolvane::InputController> stick_;
    bool down_ = false;
    /// Where the finger went down, screen pixels.
    engine::Vector2 anchor_{0.f};
    /// Frames spent in the end zone, and since the last enemy died.
    int endFrames_ = 0;
    int clearedFrames_ = 0;
    /// The way round the crowd, +1 counter-clockwise or -1, and frames since it last changed.
    float circleSide_ = 1.f;
    int sideFrames_ = 0;
    /// The last direction asked for, kept while there is nothing to run from or to.
    engine::Vector2 lastMove_{0.f};
    /// Enemy positions of this frame, on the plane (kept to spare allocations).
    std::vector<engine::Vector2> enemies_;
};

}  // namespace app
