/*
 * Keeps the sprite in its world's render list exactly between OnEnable and OnDisable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void SpriteRenderer::OnEnable() { RenderWorld::Of(*this).Add(this); }
void SpriteRenderer::OnDisable() { RenderWorld::Of(*this).Remove(this); }

}  // namespace engine
