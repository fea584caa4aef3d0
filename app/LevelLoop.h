#pragma once
// The app's stand-in for the menus until they exist: warms up the player's level, starts it on the first
// press (or at once with `autoStart`, for scripted runs that nobody touches), and once a level ends warms
// up the next level after a win or the same level after a loss, after a short pause to see the end.
// As a world system it checks the core controller's state at the start of every frame.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace engine {
class GameObject;
}

namespace Tolvane {
class CoreController;
}

namespace app {

class LevelLoop final : public engine::WorldSystem {
public:
    /// Seconds between the end of a level and the next warm-up.
    static constexpr float kEndPause = 2.5f;

    /// Takes the core controller found under `scene`; false when the scene has none.
    bool Attach(engine::GameObject& scene);
    /// Applies the default loadout and warms up level `levelIdx`.
    void Warmup(std::int64_t levelIdx);
    /// A touch or mouse press: starts a warmed-up level.
    void Press();

    bool autoStart = false;

    std::int64_t level() const { return level_; }
    /// Short text for the screen: what the player can do now; empty while playing.
    std::string Status() const;

    void BeginFrame() override;

private:
    enum class Phase { Waiting, Playing, Ended };
    engine::Ref<Tolvane::CoreController> core_;
    std::int64_t level_ = 0;
    Phase phase_ = Phase::Waiting;
    bool won_ = false;
    double endedAt_ = 0.0;
};

}  // namespace app
