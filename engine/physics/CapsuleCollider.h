#pragma once
// An upright capsule (along the object's y axis): on the plane, a circle of `radius` around `center`
// (object space). The larger of the object's absolute x and z scale factors scales the radius; `height`
// spans y only and so does not show on the plane.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
    }

    PlanarShape LocalShape(const Vector3& scale) const override;
};

}  // namespace engine
