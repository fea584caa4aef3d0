/*
 * Keeps the renderer listed in its RenderWorld while enabled; an assigned mesh takes precedence
 * over the primitive shape.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

const Mesh* MeshRenderer::drawnMesh() const {
    if (const Mesh* m = mesh.get()) return m;
    return PrimitiveMesh(primitive);
}

void MeshRenderer::OnEnable() { RenderWorld::Of(*this).Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Of(*this).Remove(this); }

}  // namespace engine
