#pragma once
// Turns one pointer (the mouse, or the first touch) into UI events, like the standalone input module of
// the engine game programmers know:
//   press    the nearest hit of the UI ray cast is the object under the pointer; the press goes to the
//            first object from it up through its parents with an IPointerDownHandler (else with an
//            IPointerClickHandler), and every such handler on that object gets OnPointerDown; the first
//            object up the chain with an IDragHandler takes the drag
//   move     while pressed, OnDrag on the drag object whenever the pointer moves
//   release  OnPointerUp on the pressed object; then OnPointerClick on it when the first object with an
//            IPointerClickHandler from the object now under the pointer up is that same object
// Handlers are called on active objects' enabled components only. At the start of every frame it takes
// the frame's first touch (engine::Input) as its pointer: pressed from its began phase until it ends or is
// cancelled, kept where it was last seen while no touch is reported. It joins the world after the
// InputSystem, which publishes the frame first (EventSystem::In makes both in that order). Tests may also
// feed a pointer with ProcessPointer.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/UISystem.h"

namespace engine {

class EventSystem final : public WorldSystem {
public:
    /// `position` in screen pixels (origin bottom-left, y up); `pressed` whether the button or touch is
    /// down this frame.
    void ProcessPointer(World& world, const Vector2& position, bool pressed);

    /// This frame's touch as the pointer.
    void BeginFrame() override;

    /// The event system of `world`, made after its input system when the world has none yet.
    static EventSystem& In(World& world);

    bool pointerPressed() const { return pressed_; }
    /// The object that took the current press, or null.
    GameObject* pressedObject() const { return press_.get(); }

private:
    void Press(UISystem& ui);
    void Release(UISystem& ui);

    PointerEventData data_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    std::vector<UIRaycastResult> hits_;
    bool pressed_ = false;
    Vector2 pointer_{0.f};
};

}  // namespace engine
