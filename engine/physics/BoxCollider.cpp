#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

Collider::PlanarShape BoxCollider::LocalShape() const {
    const Vector3 s = transform()->lossyScale();
    PlanarShape shape;
    shape.kind = PlanarShape::BOX;
    shape.centre = Vector2(center.x * s.x, center.z * s.z);
    shape.halfExtents = Vector2(std::abs(size.x * s.x), std::abs(size.z * s.z)) * 0.5f;
    return shape;
}

}  // namespace engine
