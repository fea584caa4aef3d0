#pragma once
// Draws a mesh with the renderer's material: a built-in primitive, or a mesh asset when `mesh` is set
// (the asset wins). The mesh lives on the renderer itself rather than on a separate filter component;
// a renderer with neither draws nothing, as one without a mesh would.
// `shadowRadius` > 0 asks for a soft round shadow on the ground (height 0) under the object, scaled by
// the object's horizontal scale.
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderListSlot.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    PrimitiveType primitive = PrimitiveType::None;
    Ref<Mesh> mesh;
    float shadowRadius = 0.f;

    /// The mesh drawn, or null (nothing to draw).
    const Mesh* drawnMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("primitive", primitive);
        v("mesh", mesh);
        v("shadowRadius", shadowRadius);
    }

private:
    friend class RenderWorld;
    RenderListSlot slot_;
};

}  // namespace engine
