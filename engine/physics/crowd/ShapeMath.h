#pragma once
// Distances from a point to the crowd's static and foreign shapes, their bounds, and the ray test of a
// crowd circle.
#include <cmath>

#include "engine/physics/crowd/CrowdTypes.h"

namespace engine::crowd {

struct PointDistance {
    /// Signed distance from the point to the shape's surface (negative inside).
    float distance = 0.f;
    /// Unit vector from the shape towards the point (out of the shape when the point is inside).
    Vector2 normal{1.f, 0.f};
};

PointDistance DistanceToShape(const Shape& shape, Vector2 p);
/// The same with the box's turn given as (cos angle, sin angle), for shapes tested many times.
PointDistance DistanceToShape(const Shape& shape, Vector2 p, Vector2 rotation);
inline Vector2 Rotation(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

struct Bounds {
    Vector2 min{0.f};
    Vector2 max{0.f};
};
Bounds ShapeBounds(const Shape& shape);

/// Whether every number of the shape is finite and its sizes are positive.
bool IsUsable(const Shape& shape);

/// Box2D's circle ray test, so that merged results agree with the Box2D side: the ray p1 -> p2 hits the
/// circle at `fraction` of its length with `normal`, unless it starts inside the circle.
bool RayCircle(Vector2 p1, Vector2 p2, Vector2 centre, float radius, float& fraction, Vector2& normal);

}  // namespace engine::crowd
