/*
 * Drives the rigidbody from the stored requested velocity at each physics step. SetActive switches
 * the component and the body's mode together. The request persists between steps until SetVelocity
 * replaces it.
 */
#include "game/player/BodyCharacterController.h"

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Tolvane {

void BodyCharacterController::SetActive(bool active) {
    SetEnabled(active);
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    rb->isKinematic = !active;
    rb->collisionDetectionMode = active ? engine::CollisionDetectionMode::ContinuousDynamic
                                        : engine::CollisionDetectionMode::ContinuousSpeculative;
}

void BodyCharacterController::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (!rb) return;
    // The length is squared, so speeds below 0.00001 count as no request.
    if (glm::dot(requestVelocity, requestVelocity) < 1e-10f) {
        rb->SetVelocity(engine::Vec3::zero);
    } else {
        // Adds only the difference: moving at (2, 0, 1) with (5, 0, 0) requested gives a change of
        // (3, 0, -1), whatever the body's mass.
        rb->AddForce(requestVelocity - rb->velocity(), engine::ForceMode::VelocityChange);
    }
    // The height lives in the transform (physics is planar); the body follows it at the step.
    engine::Transform& t = *transform();
    const engine::Vector3 p = t.position();
    if (p.y != 0.f) t.SetPosition({p.x, 0.f, p.z});
}

}  // namespace Tolvane
