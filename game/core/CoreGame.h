#pragma once
// What the gameplay folders ask of the controller that runs the level (CoreController, game/flow), so
// that they depend on this narrow base rather than on the controller itself:
//   - the kill registration that enemies made during play use (a boss's call-ins, a splitter's children);
//   - the section being played, whose ground a boss and a splitter place their enemies on, and the
//     level's random source they draw from;
//   - the input listener of the current game state, which the input controller asks for every frame;
//   - the coins an end-zone reward pays out.
// Components that keep it hold an engine::Ref<CoreGame>; content that names the core controller's object
// resolves to it.
#include <cstdint>

#include "engine/core/BasesOf.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class RandomGenerator;
class Transform;
}  // namespace engine

namespace Tolvane {

class AI;
class IInputsListener;
class Section;

class CoreGame : public CoreBehaviour {
public:
    using Bases = engine::BasesOf<CoreGame, CoreBehaviour>;

    /// Counts an enemy for the level and books its kill when it dies.
    virtual void RegisterAiToKill(AI* ai) = 0;
    /// The listener of the current state's touches, or null.
    virtual IInputsListener* GetCurrentInputsListener() const = 0;
    /// The section copy being played, or null.
    virtual Section* CurrentSection() const = 0;
    /// The level's random source (reseeded at every warm-up).
    virtual engine::RandomGenerator& LevelRandom() = 0;
    /// Books `count` coins won at `from` on the level's coin counter.
    virtual void WinCurrency(std::int32_t count, engine::Transform* from) = 0;
};

}  // namespace Tolvane
