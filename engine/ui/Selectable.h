#pragma once
// Base of the UI controls (Button, Toggle, Slider): whether the control can be used now. A control is
// interactable when its own flag is set and no enclosing enabled CanvasGroup (up to one that ignores its
// parent groups) says otherwise. A control that is not interactable still takes the pointer (it blocks
// what lies behind it) but ignores it. Controls have no colour transitions (no target graphic): screens
// animate their looks.
#include "engine/scene/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable = true;

    /// Active, enabled, interactable and allowed by its canvas groups.
    bool IsInteractable() const;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
    }
};

}  // namespace engine
