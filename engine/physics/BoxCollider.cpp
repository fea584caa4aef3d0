/*
 * Flattens the box to a rectangle; a negative scale mirrors its centre, but size 2 at scale -3
 * still gives half extent 3.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

Collider::PlanarShape BoxCollider::LocalShape(const Vector3& s) const {
    PlanarShape shape;
    shape.kind = PlanarShape::BOX;
    shape.centre = Vector2(center.x * s.x, center.z * s.z);
    shape.halfExtents = Vector2(std::abs(size.x * s.x), std::abs(size.z * s.z)) * 0.5f;
    return shape;
}

}  // namespace engine
