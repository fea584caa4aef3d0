#pragma once
// The physics of one World, on Box2D: made on first use by World::GetSystem<PhysicsWorld>() and stepped
// once per fixed step, after FixedUpdate. A step:
//   1. applies what changed since the last step: colliders and bodies that joined, field and shape
//      changes, the layer matrix, transform changes (teleports), velocities, forces and moves. Transforms
//      are read only when they changed (the world's TransformWatcher tells it); fields are compared;
//   2. steps Box2D by Time::fixedDeltaTime (continuous physics off);
//   3. writes the poses of the bodies that moved back to their transforms;
//   4. sends the trigger and collision exits and entries of the step (see below).
//
// Callbacks go to every behaviour on the collider's object and then on its rigid body's object (when
// that is another object), enabled or not, as long as the object is active. Each step's events go out
// ordered by the pair's colliders in join order; for one pair, the side of the collider that joined first
// hears first. Triggers fire for every overlapping pair that the layer matrix allows, whatever the body
// types: trigger colliders of kinematic bodies and static triggers ride on Box2D dynamic sensor bodies so
// that Box2D pairs them with static and kinematic colliders too. Collisions need a dynamic body on one
// side. Colliders of one rigid body, and static colliders of one object, never meet.
//
// Crowd bodies (see Rigidbody::crowdBody) are stepped by the crowd solver, before Box2D: static colliders
// and the colliders of Box2D bodies are mirrored there, a Box2D body's pose, velocity and mass are handed
// to the solver, and what the crowd pushed into it is applied to the Box2D body before Box2D steps. Their
// contacts join the same pairs and callbacks, and queries merge both worlds' results by the same order.
//
// Box2D updates contacts at the start of a step, before it moves bodies: a body that moves into another
// during a step is reported after the next step, while a teleport (a transform change, SetPosition, a move
// beyond Box2D's cap) is reported after the step that applies it.
//
// A collider leaving physics (disabled, deactivated, destroyed, or its body gone) sends its exits at once,
// or after the callback under way when that is where it happened. Changes made inside callbacks wait for
// the next step, as every other change does.
//
// Inside, PhysicsWorld keeps the lists of bodies and colliders in join order, runs the step, writes poses
// back and merges queries; ContactPairs holds the pairs and sends the callbacks; PhysicsBackends fronts
// the two backends, Box2DBodies and CrowdBodies, which share the motion step of BodyMotion.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/PhysicsBackends.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldSystem, public TransformWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;
    /// Marks the colliders and body on the transform's object for a read of their transform at the next
    /// step; nothing else reads transforms between steps.
    bool TransformChanged(Transform& t) override;
    /// True when turning the body about the vertical axis changes nothing for Box2D: it does not turn by
    /// contacts (freezeRotation) and its shapes are circles centred on it. Such a body's turns made through
    /// its transform stay in the engine (its Box2D angle is left as it was), so a crowd that turns to face
    /// its target does not teleport every body every step.
    static bool TurnFree(const Rigidbody& rb);
    /// Turns a built, turn-free body and its transform to `q` now, Box2D untouched.
    void TurnInPlace(Rigidbody& rb, const Quaternion& q);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    /// Queries on the plane; see Physics. OverlapCircle skips colliders whose shape centre lies within
    /// `innerRadius` of `centre` (none with a negative one).
    int OverlapCircle(const Vector2& centre, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask, bool triggers, float innerRadius = -1.f);
    int RaycastAll(const Vector2& origin, const Vector2& direction, float maxDistance, float height,
                   std::span<RaycastHit> results, std::uint32_t layerMask, bool triggers, bool nearestOnly);
    /// Applies pending changes now (outside callbacks only).
    void SyncTransforms();

    bool dispatching() const { return pairs_.dispatching(); }
    /// Box2D contacts whose shapes touch.
    std::size_t touchingContactCount() const;
    std::uint64_t stepCount() const { return step_; }
    /// Bodies stepped by the crowd solver, and a hash of their positions and velocities (0 without a
    /// crowd): equal hashes mean bit-identical crowds.
    std::size_t crowdBodyCount() const;
    std::uint64_t crowdStateHash() const;

private:
    void Watch(Component& c);
    void Sync(bool moveBodies);
    void WriteBack(Rigidbody& rb);
    void Compact();

    World* scene_ = nullptr;
    const Transform* writingBack_ = nullptr;
    std::vector<Collider*> below_;
    /// Bodies whose motion is prepared after the colliders' sync, this step.
    std::vector<Rigidbody*> later_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::size_t holes_ = 0;
    ContactPairs pairs_;
    PhysicsBackends backends_;
    std::uint32_t nextId_ = 1;
    std::uint64_t step_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
