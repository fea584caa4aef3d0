/*
 * Stands between the app controller and the player. Listeners on the app and core controllers'
 * events set the phase, and BeginFrame acts on the phase it finds by choosing a skin, starting a
 * level or quitting an ended one. The calls made here do not set the next phase themselves; the
 * controllers' events do.
 */
#include "app/MenuStandIn.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"

namespace app {

// The listeners capture this object, so they must be removed before it goes.
MenuStandIn::~MenuStandIn() { Detach(); }

bool MenuStandIn::Attach(engine::GameObject& scene) {
    // Drops earlier listeners first, so attaching twice does not register them twice; a failed
    // Attach therefore leaves the object detached.
    Detach();
    Tolvane::AppController* app = scene.GetComponentInChildren<Tolvane::AppController>();
    Tolvane::CoreController* core = app ? app->coreGame.get() : nullptr;
    if (!core) return false;
    app_ = app;
    core_ = core;
    phase_ = Phase::Preparing;
    choseSkin_ = false;
    // After Attach this event is the one way into Waiting, both before the first level and after
    // each Quit.
    exitedListener_ = app->onGameExited.AddListener([this] { phase_ = Phase::Waiting; });
    chooseSkinListener_ = app->selectBaseCharacter.AddListener([this] { phase_ = Phase::ChoosingSkin; });
    clearedListener_ = app->onLevelCleared.AddListener([this] { EndLevel(true); });
    startedListener_ = core->onGameStarted.AddListener([this] { phase_ = Phase::Playing; });
    overListener_ = core->onGameOver.AddListener([this] { EndLevel(false); });
    return true;
}

void MenuStandIn::Detach() {
    // Each controller is checked on its own, since either reference may be empty, as both are
    // before the first Attach.
    if (Tolvane::AppController* app = app_.get()) {
        app->onGameExited.RemoveListener(exitedListener_);
        app->selectBaseCharacter.RemoveListener(chooseSkinListener_);
        app->onLevelCleared.RemoveListener(clearedListener_);
    }
    if (Tolvane::CoreController* core = core_.get()) {
        core->onGameStarted.RemoveListener(startedListener_);
        core->onGameOver.RemoveListener(overListener_);
    }
    app_ = nullptr;
    core_ = nullptr;
}

void MenuStandIn::EndLevel(bool won) {
    phase_ = Phase::Ended;
    won_ = won;
    // The pause before Quit is counted from here in unscaled time, so the game's time scale does
    // not stretch it.
    endedAt_ = engine::Time::unscaledTimeAsDouble();
}

void MenuStandIn::Press() {
    // The phase stays Waiting until the core controller raises onGameStarted.
    if (phase_ == Phase::Waiting && app_) app_->Go();
}

void MenuStandIn::BeginFrame() {
    Tolvane::AppController* app = app_.get();
    if (!app) return;
    switch (phase_) {
        case Phase::ChoosingSkin:
            // Once only: content whose first skin cannot be chosen would ask again every frame.
            if (!choseSkin_) {
                choseSkin_ = true;
                app->SelectBaseSkin(0);
            }
            break;
        case Phase::Waiting:
            // Only a touch that begins in this frame counts, so a finger still held from the last
            // level does not start the next. The count is tested before touch 0 is read.
            if (autoStart || (engine::Input::touchCount() > 0 &&
                              engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)) {
                Press();
            }
            break;
        case Phase::Ended:
            if (engine::Time::unscaledTimeAsDouble() - endedAt_ >= endPause) app->Quit();
            break;
        case Phase::Preparing:
        case Phase::Playing: break;
    }
}

std::string MenuStandIn::Status() const {
    switch (phase_) {
        case Phase::Waiting:
            // Detach clears core_ but keeps the phase, so Waiting can be met without a controller.
            // The index is zero-based: level 0 shows as "Level 1".
            return core_ ? fmt::format("Level {} - click to play", core_->CurrentLevelIdx() + 1)
                         : std::string();
        case Phase::Ended: return won_ ? "Level cleared!" : "Try again";
        case Phase::Preparing:
        case Phase::ChoosingSkin:
        case Phase::Playing: return {};
    }
    return {};
}

}  // namespace app
