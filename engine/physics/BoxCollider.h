#pragma once
// An upright box of `size` around `center` (object space): on the plane, a rectangle of size.x by size.z
// turned with the object's rotation about the vertical axis (tilt is ignored). The object's scale scales
// it per axis.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center{0.f};
    Vector3 size{1.f};

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }

    PlanarShape LocalShape(const Vector3& scale) const override;
};

}  // namespace engine
