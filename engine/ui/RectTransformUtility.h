#pragma once
// Conversions between screen points and UI rectangles (screen-space canvases: world space is screen
// pixels, origin bottom-left, y up).
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    /// The screen point in the rectangle's own space (origin at its pivot). False when the element is
    /// scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
};

}  // namespace engine
