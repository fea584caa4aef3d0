#pragma once
// A sphere: on the plane, a circle of `radius` around `center` (object space). The object's largest
// absolute scale factor scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center{0.f};
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }

    PlanarShape LocalShape(const Vector3& scale) const override;
};

}  // namespace engine
