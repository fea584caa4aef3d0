#pragma once
// The crowd solver's side of a physics world: the crowd bodies it steps (a BodyBackend), the mirrors of
// static colliders and of Box2D bodies' colliders there (foreign bodies, whose pose and velocity come
// from Box2D before the solver steps and which take what the crowd pushed into them back to Box2D), its
// contacts relayed into the same pairs as Box2D's, and its share of the queries. The solver is made on
// the first crowd body, with its area round it; the area grows to take in what comes near its edges.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CrowdRelay.h"
#include "engine/physics/QueryHits.h"
#include "engine/physics/crowd/CrowdTypes.h"

namespace engine::crowd {
class CrowdWorld;
}  // namespace engine::crowd

namespace engine {

class Box2DBodies;
class Collider;
class ContactPairs;
class Rigidbody;

class CrowdBodies {
public:
    CrowdBodies(ContactPairs& pairs, Box2DBodies& box2d);
    ~CrowdBodies();
    CrowdBodies(const CrowdBodies&) = delete;
    CrowdBodies& operator=(const CrowdBodies&) = delete;

    // ---- joining and leaving ----
    /// The collider's body may join: a solid centred circle, the only collider of a body that does not
    /// turn by contacts and asks for the crowd, with a finite pose and velocity.
    bool CanJoin(const Collider& c) const;
    /// Steps the collider's body here from now on (its Box2D bodies are gone); makes the solver on first
    /// use, mirroring what of `colliders` is in Box2D.
    void Join(Collider& c, const std::vector<Collider*>& colliders);
    /// Mirrors a collider built in Box2D, when there is a solver.
    void Mirror(Collider& c);
    /// Ends the collider's mirror or crowd body; returns the body that left the crowd, if any.
    Rigidbody* Unmirror(Collider& c);
    /// Mirrors a static or foreign collider again after a change of its layer or pose.
    void Remirror(Collider& c);
    /// Applies the kinematic switch and mass of a crowd body; true when it must leave the crowd.
    bool SyncBody(Rigidbody& rb);
    /// Applies a crowd body's new size or layer in place; false when it must be built again.
    bool SyncCollider(Collider& c, const Vector3& scale);
    void SetMass(Rigidbody& rb);
    void UpdateMasks();

    // ---- the step ----
    void PrepareMotion(Rigidbody& rb, float dt);
    /// True when the pose changed and goes to the transform.
    bool FinishMotion(Rigidbody& rb, float dt);
    /// Puts the body at `pos`, `angle` now.
    void Teleport(Rigidbody& rb, const Vector2& pos, float angle);
    void Step(float dt);
    /// Relays the last step's contact ends and begins into the pairs.
    void RelayEvents();

    // ---- queries ----
    /// As Box2DQueries::Overlap; a ring query (`inner2` >= 0) takes every crowd body in the disc, at least
    /// `max` of the others.
    void Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, float inner2, std::size_t max,
                 std::vector<OverlapFound>& found);
    void Raycast(const Vector2& origin, const Vector2& dir, float reach, std::uint32_t layerMask,
                 std::size_t max, std::vector<RayFound>& found);
    /// Pairs the trigger `c`, swept from `start` to `end` in step `step`, with the crowd bodies within
    /// `reach` of the path.
    void Sweep(Collider& c, const Vector2& start, const Vector2& end, float reach, std::uint64_t step);

    std::size_t bodyCount() const;
    std::uint64_t StateHash() const;

    // ---- BodyBackend: defined in the source, for BodyMotion there alone ----
    inline void Place(Rigidbody& rb);
    void Turn(Rigidbody&) {}
    inline void PushVelocity(Rigidbody& rb);
    inline void PrepareKinematic(Rigidbody& rb, float dt);
    void LimitMotion(Rigidbody&, float) {}
    inline void ReadKinematic(Rigidbody& rb);
    inline void ReadDynamic(Rigidbody& rb, float dt);
    inline void Moved(Rigidbody& rb);

private:
    crowd::CrowdWorld& World(Vector2 around, const std::vector<Collider*>& colliders);
    bool Candidate(const Collider& c) const;
    void KeepInArea(Vector2 p, bool now);
    void AddOverlaps(const Vector2& centre, float radius, std::uint32_t layerMask, std::size_t max);

    ContactPairs& pairs_;
    Box2DBodies& box2d_;
    CrowdRelay relay_;
    std::unique_ptr<crowd::CrowdWorld> crowd_;
    // Colliders of Box2D bodies mirrored in the crowd solver.
    std::vector<Collider*> foreign_;
    std::vector<crowd::OverlapHit> overlaps_;
    std::vector<crowd::RayHit> rays_;
    // The area to grow to before the next step.
    Vector2 growMin_{0.f}, growMax_{0.f};
    bool growArea_ = false;
};

}  // namespace engine
