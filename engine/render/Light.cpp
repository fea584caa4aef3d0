/*
 * Keeps a light listed in its RenderWorld while it is enabled, and takes its direction from the
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() { RenderWorld::Of(*this).Add(this); }
void Light::OnDisable() { RenderWorld::Of(*this).Remove(this); }

}  // namespace engine
