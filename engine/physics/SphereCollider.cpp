/*
 * Flattens the sphere to a circle, scaling the centre per axis but the radius uniformly: scale (1,
 * -3, 2) turns radius 0.5 into 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::PlanarShape SphereCollider::LocalShape(const Vector3& s) const {
    PlanarShape shape;
    shape.kind = PlanarShape::CIRCLE;
    shape.centre = Vector2(center.x * s.x, center.z * s.z);
    shape.radius = radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return shape;
}

}  // namespace engine
