/*
 * Draws the stick from the input controller's state. Awake finds the canvas, which Start needs to
 * fix the radius through UpdateSize; LateUpdate then places the knob and arrow with that radius,
 * and moves the base when it follows the finger.
 */
#include "game/player/VirtualJoystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/InputController.h"

namespace Tolvane {

// The arc cosine gives 0 to 180 degrees and the sign of y picks the side: (0, -2) gives -90 and
// (-1, 0) gives 180. The clamp matters because rounding can push the quotient just past 1, where
// acos returns NaN.
float VirtualJoystick::SignedArrowAngle(const engine::Vector2& v) {
    const float len = glm::length(v);
    if (len < 1e-15f) return 0.f;
    const float angle = std::acos(engine::Mathf::Clamp(v.x / len, -1.f, 1.f)) * engine::Mathf::Rad2Deg;
    return v.y < 0.f ? -angle : angle;
}

void VirtualJoystick::Awake() { canvas_ = gameObject()->GetComponentInParent<engine::Canvas>(true); }

void VirtualJoystick::Start() {
    // Saved before the first LateUpdate can move the base, since UpdateJoystick returns it here on
    // release.
    if (engine::RectTransform* base = joystick.get()) initPos_ = base->transform()->localPosition();
    UpdateSize();
}

void VirtualJoystick::UpdateSize() {
    engine::RectTransform* base = joystick.get();
    if (!base) return;
    const InputController* input = inputController.get();
    const engine::Canvas* c = canvas_.get();
    const engine::RectTransform* canvasRect = c ? c->GetComponent<engine::RectTransform>() : nullptr;
    if (realSize && input && canvasRect) {
        // With maxScreenRatio 0.1, a canvas 1000 high and tipRadius 40, the radius is 100 and the
        // base becomes 240 wide and high.
        radius_ = input->maxScreenRatio * canvasRect->rect().height;
        const float size = 2.f * radius_ + tipRadius;
        base->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size);
        base->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size);
    } else {
        radius_ = base->rect().height * 0.5f;
    }
}

void VirtualJoystick::LateUpdate() {
    UpdateTip();
    UpdateJoystick();
}

void VirtualJoystick::UpdateTip() {
    const InputController* input = inputController.get();
    const bool held = input && input->downValid();
    engine::GameObject* arrow = fx ? fx->gameObject() : nullptr;
    if (!held) {
        if (tip) tip->transform()->SetLocalPosition(engine::Vec3::zero);
        if (arrow) arrow->SetActive(false);
        return;
    }
    const engine::Vector2 move = input->lastMove();
    if (tip) tip->transform()->SetLocalPosition({move.x * radius_, move.y * radius_, 0.f});
    if (arrow) {
        arrow->SetActive(true);
        arrow->transform().SetLocalRotation(
            engine::Quat::AngleAxis(SignedArrowAngle(move), engine::Vec3::forward));
    }
}

void VirtualJoystick::UpdateJoystick() {
    engine::RectTransform* base = joystick.get();
    const InputController* input = inputController.get();
    if (!matchFingerPos || !base || !input) return;
    if (input->downValid()) {
        const engine::Canvas* c = canvas_.get();
        const engine::RectTransform* canvasRect = c ? c->GetComponent<engine::RectTransform>() : nullptr;
        if (!canvasRect) return;
        // The game camera covers the screen: a viewport fraction is the point over the screen's size.
        const engine::Vector2 screen = engine::Input::screenSize();
        const engine::Vector2 viewport = input->refMouse() / screen;
        const engine::Rect area = canvasRect->rect();
        // Shifts the origin from the corner to the canvas centre: a touch at x 400 on a screen
        // 1600 wide is 0.25, which on a canvas 800 wide gives 200 - 400 = -200.
        base->transform()->SetLocalPosition({viewport.x * area.width - area.width * 0.5f,
                                             viewport.y * area.height - area.height * 0.5f, 0.f});
    } else if (comeBackOnRelease) {
        base->transform()->SetLocalPosition(initPos_);
    }
}

}  // namespace Tolvane
