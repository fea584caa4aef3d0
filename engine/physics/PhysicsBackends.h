#pragma once
// The front of the two backends that step a physics world's bodies, Box2D and the crowd solver: it
// applies the changes of bodies and colliders, routes each to the backend it belongs to (a crowd body,
// or Box2D with a mirror in the crowd solver when there is one), moves bodies between the two as they
// change, and runs both backends' parts of a step and of a query.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Box2DBodies.h"
#include "engine/physics/CrowdBodies.h"
#include "engine/physics/QueryHits.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class ContactPairs;
class PhysicsWorld;

class PhysicsBackends {
public:
    /// `colliders` is the world's list, in join order.
    PhysicsBackends(const PhysicsWorld& world, const std::vector<Collider*>& colliders, ContactPairs& pairs);
    PhysicsBackends(const PhysicsBackends&) = delete;
    PhysicsBackends& operator=(const PhysicsBackends&) = delete;

    // ---- syncing ----
    /// Applies the body's field and transform changes; true when its Box2D bodies were made or remade
    /// (its fixtures are then rebuilt by the colliders' sync).
    bool SyncBody(Rigidbody& rb, bool moveBodies);
    void SyncCollider(Collider& c);
    /// After the colliders' sync: a changed layer matrix, or layers that joined.
    void SyncLayers();
    /// Takes the body's colliders and bodies out of the backends; the colliders look for their rigid body
    /// again at the next sync.
    void Unbuild(Rigidbody& rb);
    /// Takes the collider out of the backends.
    void ClearShape(Collider& c);

    // ---- the step ----
    void PrepareMotion(Rigidbody& rb, float dt) {
        if (rb.link_.crowd.valid()) {
            crowd_.PrepareMotion(rb, dt);
        } else {
            box2d_.PrepareMotion(rb, dt);
        }
    }
    /// True when the pose changed and goes to the transform.
    bool FinishMotion(Rigidbody& rb, float dt) {
        return rb.link_.crowd.valid() ? crowd_.FinishMotion(rb, dt) : box2d_.FinishMotion(rb, dt);
    }
    /// The crowd solver's step, then Box2D's.
    void Step(float dt);
    /// The crowd's contacts and the sweeps of the step's fast moves, into the pairs.
    void RelayContacts(std::uint64_t step);

    // ---- queries ----
    /// Adds both backends' finds; see Box2DQueries and CrowdBodies.
    void Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, bool triggers, float inner2,
                 std::size_t max, std::vector<OverlapFound>& found);
    void Raycast(const Vector2& origin, const Vector2& dir, float reach, std::uint32_t layerMask,
                 bool triggers, bool nearestOnly, std::size_t max, std::vector<RayFound>& found);

    std::size_t touchingContactCount() const { return box2d_.touchingContactCount(); }
    std::size_t crowdBodyCount() const { return crowd_.bodyCount(); }
    std::uint64_t crowdStateHash() const { return crowd_.StateHash(); }

private:
    void BuildShape(Collider& c);
    /// Builds the collider again when Box2D's own body for it is of the wrong type; true when it did.
    bool RebuildIfStale(Collider& c);
    /// Takes a crowd body back to Box2D.
    void LeaveCrowd(Rigidbody& rb);
    void RebuildBody(Rigidbody& rb);
    void ApplyMass(Rigidbody& rb);
    void Teleport(Rigidbody& rb, const Vector2& pos, float angle);
    void RefilterAll();

    const PhysicsWorld& world_;
    const std::vector<Collider*>& colliders_;
    ContactPairs& pairs_;
    Box2DBodies box2d_;
    CrowdBodies crowd_;
    std::uint32_t matrixVersion_ = 0;
};

}  // namespace engine
