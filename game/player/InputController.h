#pragma once
// Turns the first touch into a relative virtual stick and forwards it to whoever listens in the current
// game state (the character during play). The stick's reference point is where the finger went down; a
// dead zone around it and a full-deflection radius are fractions of the screen height. In follow mode
// (on exactly when the on-screen joystick is off) the reference point trails the finger at
// `outsideDeadZoneRatio` screen heights at most.
//
// Every frame, first case that applies:
//   1. touch-down (a touch in its began phase that the interface does not swallow): held; InputDown;
//   2. hold (held, touch moved or stationary): InputMove(direction x ratio, ratio), every frame, also
//      inside the dead zone (zero vector, ratio 0);
//   3. release (held, touch ended): idle; InputUp;
//   4. otherwise: idle; InputCancel. That includes idle frames without a finger and the whole of a touch
//      that began on the interface.
// Pausing or resuming the application and losing or regaining focus cancel too; a drag in progress then
// does not resume until a new touch begins. The listener is asked for before each event; without one the
// event is dropped and the controller's own state still changes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class CoreGame;

class InputController final : public engine::Behaviour {
public:
    engine::Ref<CoreGame> core;
    /// Full-deflection radius, screen heights; larger than the dead zone.
    float maxScreenRatio = 0.1f;
    /// Dead-zone radius, screen heights.
    float deadZoneRatio = 0.02f;
    /// Farthest the reference point lags behind the finger in follow mode, screen heights.
    float outsideDeadZoneRatio = 0.12f;
    /// Follow mode; overwritten at every valid touch-down.
    bool followFinger = true;

    template <class V>
    void Fields(V& v) {
        v("core", core);
        v("maxScreenRatio", maxScreenRatio);
        v("deadZoneRatio", deadZoneRatio);
        v("outsideDeadZoneRatio", outsideDeadZoneRatio);
        v("followFinger", followFinger);
    }

    bool downValid() const { return downValid_; }
    /// Last stick value, direction x ratio; zero at touch-down. Kept while idle.
    const engine::Vector2& lastMove() const { return lastMove_; }
    /// Reference point, screen pixels. Kept while idle.
    const engine::Vector2& refMouse() const { return refMouse_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void CancelInput();

    bool downValid_ = false;
    engine::Vector2 lastMove_{0.f};
    engine::Vector2 refMouse_{0.f};
};

}  // namespace Tolvane
