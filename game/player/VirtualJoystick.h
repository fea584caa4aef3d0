#pragma once
// The on-screen picture of the input controller's stick: a base, a knob and a direction arrow on a
// screen-space canvas. It only reads the controller's state. After every frame's updates the knob sits at
// `lastMove` x `radius` from the base's centre (at the centre with the arrow hidden while no touch is
// held) and the arrow turns by the signed angle from the right direction to `lastMove`; with
// `matchFingerPos` the base sits centred on the reference point while a touch is held, and goes back to
// where it was authored when released if `comeBackOnRelease`. The base must be a direct child of the
// canvas for that placement.
//
// `radius` is the knob's travel at full deflection in canvas units: the full-deflection radius of the
// input (`maxScreenRatio` canvas heights) with `realSize`, which also sizes the base to 2 x radius +
// `tipRadius`; half the base's authored height otherwise.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Tolvane {

class InputController;

class VirtualJoystick final : public engine::Behaviour {
public:
    engine::Ref<InputController> inputController;
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> tip;
    engine::Ref<engine::RectTransform> fx;
    float tipRadius = 0.f;
    bool realSize = false;
    bool matchFingerPos = false;
    bool comeBackOnRelease = false;

    template <class V>
    void Fields(V& v) {
        v("inputController", inputController);
        v("joystick", joystick);
        v("tip", tip);
        v("fx", fx);
        v("tipRadius", tipRadius);
        v("realSize", realSize);
        v("matchFingerPos", matchFingerPos);
        v("comeBackOnRelease", comeBackOnRelease);
    }

    /// Degrees from the right direction (1, 0) to `v`: unsigned angle, positive when `v` turns
    /// counter-clockwise, and positive when collinear; 0 for a zero vector.
    static float SignedArrowAngle(const engine::Vector2& v);

    float radius() const { return radius_; }
    void UpdateSize();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateTip();
    void UpdateJoystick();

    engine::Ref<engine::Canvas> canvas_;
    float radius_ = 0.f;
    engine::Vector3 initPos_{0.f};
};

}  // namespace Tolvane
