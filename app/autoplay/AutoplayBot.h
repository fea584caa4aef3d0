#pragma once
// The bot of --autoplay: it plays the game scene with a finger, as a player would, through the scripted
// input driver (every action is a touch: down, drag, lift); it only reads the game to decide.
//
// While a level is played the finger stays down near the middle of the screen and drags at full deflection
// (within the stick's follow limit, so the stick's centre stays where the finger went down) in the
// direction the bot wants to run, which the input maps to the ground plane (screen x to world x, screen y
// to world z). Each frame it picks that direction from:
//   - the enemies: it closes in on the nearest one when none is within weapon reach, so the weapons, which
//     fire on their own, keep hitting; closer, it tries two dozen ways to run, playing each out for a
//     moment and then along the best way on, with every enemy chasing where it is, and takes the way that
//     keeps the most room; running a loop round the ground counter-clockwise (the crowd chasing inside it)
//     and keeping its way break ties. Shield bearers, which turn to face it faster than it gets round
//     them, are left to the wave: with only bearers close it keeps running the loop;
//   - the special wave: once it is charged, it runs into the crowd and lifts the finger (releasing the
//     wave) when enough enemies, or two bearers, are inside the wave's radius, or at once when one is
//     about to touch it and the gauge holds at least a quarter; the next frame the finger goes down again;
//   - loot: coins, buffs and open weapon boxes near it, when no enemy is close;
//   - the spots where a boss's group is about to land (its warnings), which count as enemies standing
//     there in those plans;
//   - the ground's edges, along which it slides, and the locked end zones, which it keeps off while the
//     last few enemies are left (a zone opening under it would end the level at once);
//   - the end: once the last enemy is dead it walks into the nearest end zone; in the end zone it waits
//     for the rewards to spread and for the last wave to end, then lifts to release the end-zone attack.
// With the naive policy it plays as a newcomer does instead, never looking where the enemies are: the finger
// stays down and runs the character round a wide circle at full deflection, lifts (releasing the wave)
// as soon as the gauge is full and goes down again; once the last enemy is dead it walks straight into the
// nearest end zone. The end level is played the same way by both.
// Between levels (menus, end screens) the finger is up. The bot keeps no state that the game does not
// also see, so a run with the same seed plays the same way.
#include <cstdint>
#include <vector>

#include "app/autoplay/AutoplayPolicy.h"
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
    explicit AutoplayBot(AutoplayPolicy policy = AutoplayPolicy::Planning) : policy_(policy) {}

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
    /// The newcomer's play (see the header comment).
    Decision PlayNaive(const Tolvane::Player& player);
    Decision EndLevel(const Tolvane::Player& player);
    struct Enemy {
        engine::Vector2 at{0.f};
        /// Its top speed or, when faster (a charge), its speed now.
        float speed = 0.f;
        /// Whether a shield stops shots from its front, and where its front faces (unit).
        bool shielded = false;
        engine::Vector2 facing{0.f};
    };

    /// The way to run from the enemies close by (unit), drawn to `goal` by `pull`.
    engine::Vector2 Escape(const engine::Vector2& at, const engine::Vector2& goal, float pull);
    /// The current section's ground on the plane; false without one.
    bool GroundBounds(engine::Vector2& lo, engine::Vector2& hi) const;
    /// Pushes away from the ground's edges, zero well inside.
    engine::Vector2 EdgePush(const engine::Vector2& at) const;
    /// The nearest catchable pickup within `radius`, if any.
    bool NearestLoot(const engine::Vector2& at, float radius, engine::Vector2& out) const;
    /// The nearest open end zone, if any.
    bool NearestEndZone(const engine::Vector2& at, engine::Vector2& out) const;

    AutoplayPolicy policy_;
    engine::Ref<Tolvane::CoreController> core_;
    engine::Ref<Tolvane::InputController> stick_;
    bool down_ = false;
    /// Where the finger went down, screen pixels.
    engine::Vector2 anchor_{0.f};
    /// Frames spent in the end zone, and since the last enemy died.
    int endFrames_ = 0;
    int clearedFrames_ = 0;
    /// Whether the finger lifted for the end-zone attack.
    bool endReleased_ = false;
    /// Game seconds the naive policy has run its circle in this level.
    float circleSeconds_ = 0.f;
    /// The last direction asked for, kept while there is nothing to run from or to.
    engine::Vector2 lastMove_{0.f};
    /// The enemies of this frame (kept to spare allocations).
    std::vector<Enemy> enemies_;
    /// Where enemies called in by a boss are about to land, as enemies of that kind standing there.
    std::vector<Enemy> landings_;
    /// The enemies that take part in Escape's plans, and where they would be after its first leg and while
    /// it tries a way on.
    std::vector<Enemy> near_;
    std::vector<engine::Vector2> firstLeg_;
    std::vector<engine::Vector2> chased_;
};

}  // namespace app
