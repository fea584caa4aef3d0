#pragma once
// A control that raises onClick when pressed and released over it while interactable.
#include "engine/core/Event.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
    }
};

}  // namespace engine
