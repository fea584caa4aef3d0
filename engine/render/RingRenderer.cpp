/*
 * Adds the ring to its world's render list while enabled, and clamps the inner radius: radius 1
 * with width 3 gives 0, not -0.5.
 */
#include "engine/render/RingRenderer.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"

namespace engine {

float RingRenderer::innerRadius() const { return std::max(radius - width * 0.5f, 0.f); }

void RingRenderer::OnEnable() { RenderWorld::Of(*this).Add(this); }
void RingRenderer::OnDisable() { RenderWorld::Of(*this).Remove(this); }

}  // namespace engine
