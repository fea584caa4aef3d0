/*
 * Follows one pointer through press, drag and release and passes the resulting events to UI
 * handlers. BeginFrame feeds the first touch to ProcessPointer, which compares the pressed state
 * with that of the previous call to choose the step. The same event data is refilled and handed to
 * the handlers each time, and the pressed and dragged objects are remembered between calls until
 * the release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

template <class Handler>
Handler* FindHandlerOn(const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) return h;
    }
    return nullptr;
}

/// First object from `go` up through its parents with an enabled handler.
template <class Handler>
GameObject* HandlerObject(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent()) {
        if (o->activeInHierarchy() && FindHandlerOn<Handler>(*o)) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
void Execute(GameObject* go, Call&& call) {
    // Null is accepted, so Press and Release can pass on a search that found nothing.
    if (!go) return;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
    }
}

}  // namespace

EventSystem& EventSystem::In(World& world) {
    world.GetSystem<InputSystem>();
    return world.GetSystem<EventSystem>();
}

void EventSystem::BeginFrame() {
    World* world = World::Current();
    if (!world) return;
    const bool touching = Input::touchCount() > 0;
    const Touch touch = Input::GetTouch(0);
    if (touching) pointer_ = touch.position;
    // An ending touch has already updated pointer_, so the release is cast at its final position.
    // With no touch at all pressed is false too, which releases a press whose end was never
    // reported.
    const bool pressed = touching && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    ProcessPointer(*world, pointer_, pressed);
}

void EventSystem::ProcessPointer(World& world, const Vector2& position, bool pressed) {
    UISystem& ui = world.GetSystem<UISystem>();
    // Has to come before the position is overwritten, or the delta would be zero.
    data_.delta = position - data_.position;
    data_.position = position;
    // One call takes at most one branch: a call that starts or ends a press sends no OnDrag, even
    // if the pointer moved.
    if (pressed && !pressed_) {
        pressed_ = true;
        Press(ui);
    } else if (pressed && data_.delta != Vector2(0.f)) {
        GameObject* drag = drag_.get();
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
    } else if (!pressed && pressed_) {
        pressed_ = false;
        Release(ui);
    }
}

void EventSystem::Press(UISystem& ui) {
    ui.RaycastAll(data_.position, hits_);
    GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
    data_.pointerCurrentRaycast = over;
    data_.pressPosition = data_.position;
    GameObject* press = HandlerObject<IPointerDownHandler>(over);
    // Runs only when no object up the chain handles pointer-down, so a down handler on a parent
    // beats a click handler on the hit object itself.
    if (!press) press = HandlerObject<IPointerClickHandler>(over);
    press_ = press;
    drag_ = HandlerObject<IDragHandler>(over);
    data_.pointerPress = press;
    Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Release(UISystem& ui) {
    ui.RaycastAll(data_.position, hits_);
    GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
    data_.pointerCurrentRaycast = over;
    GameObject* press = press_.get();
    data_.pointerPress = press;
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Pressing a button and releasing over its child label still clicks, as the search climbs from
    // the label to the button. The test of press keeps two nulls from counting as a match.
    if (press && HandlerObject<IPointerClickHandler>(over) == press) {
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // Cleared after the handlers have run, so pressedObject still names the object while they do.
    press_ = nullptr;
    drag_ = nullptr;
    data_.pointerPress = nullptr;
}

}  // namespace engine
