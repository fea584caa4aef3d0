#pragma once
// The app's stand-in for the menus and end screens until they exist. The application controller prepares
// every level itself (its quit-to-menu step, before its first frame and after each level); this stands
// where the screens will:
//   - the main menu: once a level is prepared, the first press (a touch, or Press) starts it through the
//     application's Go
//     (at once with `autoStart`, for scripted runs that nobody touches);
//   - the character selection: when the first skin must be chosen, the first skin is chosen (once: when
//     that does not work the game stays waiting for a choice, as the screen would);
//   - the victory and game-over screens: after a level is won and booked, or lost, it waits `endPause`
//     seconds and calls the application's Quit, which is what leaving either screen calls. A win was
//     booked, so the next level is prepared; after a loss the same one.
// As a world system it acts at the start of a frame, never inside the game's own callbacks; it must come
// after the world's InputSystem in the systems' order, so that it sees this frame's touch.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace engine {
class GameObject;
}

namespace Tolvane {
class AppController;
class CoreController;
}  // namespace Tolvane

namespace app {

class MenuStandIn final : public engine::WorldSystem {
public:
    /// Seconds an end screen would stay before the player leaves it.
    static constexpr float kEndPause = 2.5f;

    MenuStandIn() = default;
    MenuStandIn(const MenuStandIn&) = delete;
    MenuStandIn& operator=(const MenuStandIn&) = delete;
    ~MenuStandIn() override;

    /// Follows the application controller found under `scene` and its core controller; false when the
    /// scene has no application controller with a core controller.
    bool Attach(engine::GameObject& scene);
    /// A touch or mouse press: starts a prepared level.
    void Press();

    bool autoStart = false;
    float endPause = kEndPause;

    /// Short text for the screen: what the player can do now; empty while playing.
    std::string Status() const;

    void BeginFrame() override;

private:
    enum class Phase { Preparing, ChoosingSkin, Waiting, Playing, Ended };

    void Detach();
    void EndLevel(bool won);

    engine::Ref<Tolvane::AppController> app_;
    engine::Ref<Tolvane::CoreController> core_;
    Phase phase_ = Phase::Preparing;
    bool choseSkin_ = false;
    bool won_ = false;
    double endedAt_ = 0.0;
    engine::ListenerId exitedListener_ = 0;
    engine::ListenerId chooseSkinListener_ = 0;
    engine::ListenerId clearedListener_ = 0;
    engine::ListenerId startedListener_ = 0;
    engine::ListenerId overListener_ = 0;
};

}  // namespace app
