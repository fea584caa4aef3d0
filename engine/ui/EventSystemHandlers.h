#pragma once
// Pointer events the EventSystem sends to components that implement these interfaces (next to Component
// as a second base). Positions are screen pixels, origin at the bottom-left, y up.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0.f};
    /// Where the pointer went down.
    Vector2 pressPosition{0.f};
    /// Movement since the last event.
    Vector2 delta{0.f};
    /// The object under the pointer (the nearest hit of the UI ray cast), or null.
    GameObject* pointerCurrentRaycast = nullptr;
    /// The object that took the press, or null.
    GameObject* pointerPress = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
