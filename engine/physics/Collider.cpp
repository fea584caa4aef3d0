/*
 * Adds the collider to its world's physics when enabled and removes it through link_.world when
 * disabled; without a world, neither acts.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return link_.host;
}

void Collider::OnEnable() {
    if (World* w = gameObject()->world()) w->GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (link_.world) link_.world->RemoveCollider(*this);
}

}  // namespace engine
