/*
 * Maps a screen point through the inverse of the element's world matrix, then tests it in local
 * space, so rotation and scale need no special handling.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    const glm::mat4 m = rect.gameObject()->transform().localToWorldMatrix();
    // The determinant shrinks with scale on all three axes: a uniform scale of 0.00001 gives about
    // 1e-15 and fails, leaving localPoint unwritten.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    const glm::vec4 p = glm::inverse(m) * glm::vec4(screenPoint, 0.f, 1.f);
    localPoint = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vector2& screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace engine
