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
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/crowd/CrowdTypes.h"
#include "engine/scene/World.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine::crowd {
class CrowdWorld;
}  // namespace engine::crowd

namespace engine {

class Behaviour;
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

    bool dispatching() const { return dispatchDepth_ > 0; }
    /// Box2D contacts whose shapes touch.
    std::size_t touchingContactCount() const;
    std::uint64_t stepCount() const { return step_; }
    /// Bodies stepped by the crowd solver, and a hash of their positions and velocities (0 without a
    /// crowd): equal hashes mean bit-identical crowds.
    std::size_t crowdBodyCount() const;
    std::uint64_t crowdStateHash() const;

    // Box2D's contact callbacks, relayed.
    bool ShouldCollide(const b2Fixture* a, const b2Fixture* b) const;
    void OnContactBegin(b2Contact* contact);
    void OnContactEnd(b2Contact* contact);

private:
    class Relay;

    struct Pair {
        Collider* a = nullptr;  // the one that joined first
        Collider* b = nullptr;
        int touching = 0;
        std::uint64_t sweptStep = 0;
        bool reported = false;
        bool queued = false;
        bool trigger = false;
        Collision enter;  // seen from a; built when Box2D's contact begins
    };
    struct Sweep {
        Rigidbody* body;
        Vector2 from;
        Vector2 to;
    };

    void Watch(Component& c);
    void Sync(bool moveBodies);
    /// True when the body's Box2D bodies were made or remade (its fixtures are then rebuilt by the
    /// colliders' sync).
    bool SyncBody(Rigidbody& rb, bool moveBodies);
    void SyncCollider(Collider& c);
    void PrepareMotion(Rigidbody& rb, float dt);
    void FinishMotion(Rigidbody& rb, float dt);
    void BuildFixture(Collider& c);
    void DestroyFixture(Collider& c);
    /// Notes that a collider is on `layer`.
    void UseLayer(int layer);
    /// The collider needs its own Box2D body to be a dynamic sensor body (see the definition).
    bool PairsAsSensor(const Collider& c) const;
    /// Builds the collider again when its own Box2D body is of the wrong type since its layer, the layer
    /// matrix or the layers in use changed; true when it did.
    bool RebuildIfStale(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void DestroyBodies(Rigidbody& rb);
    b2Body* SolidBody(Rigidbody& rb);
    b2Body* SensorBody(Rigidbody& rb);
    void ApplyMass(Rigidbody& rb);
    void TeleportBody(Rigidbody& rb, const Vector2& pos, float angle);
    void WriteBack(Rigidbody& rb);
    void RefilterAll();
    void FindNewContactsThisStep();
    void Compact();
    float SolidRayFraction(const Rigidbody& rb, const Vector2& from, const Vector2& to, bool dynamicToo,
                           Vector2* normal);
    void SweepTriggers(const Sweep& sweep);

    // PhysicsCrowd.cpp: the crowd solver's side.
    /// The crowd solver, made on first use with its area round `around`.
    crowd::CrowdWorld& Crowd(Vector2 around);
    bool CrowdCandidate(const Collider& c) const;
    /// False (the body stays in Box2D) when its pose or velocity is not finite.
    bool JoinCrowd(Collider& c);
    void LeaveCrowd(Rigidbody& rb);
    void MirrorInCrowd(Collider& c);
    void Unmirror(Collider& c);
    void EndCrowdPairs(Collider& c);
    void SyncCrowdBody(Rigidbody& rb);
    bool SyncCrowdCollider(Collider& c, const Vector3& scale);
    void PrepareCrowdMotion(Rigidbody& rb);
    void FinishCrowdMotion(Rigidbody& rb);
    void StepCrowd(float dt);
    void RelayCrowdEvents();
    void UpdateCrowdMasks();
    void KeepInCrowdArea(Vector2 p, bool now);
    void AddCrowdOverlaps(const Vector2& centre, float radius, std::uint32_t layerMask, std::size_t max);
    void SweepCrowd(Collider& c, const Vector2& start, const Vector2& end, float reach);
    static bool InPhysics(const Collider& c);

    static std::uint64_t PairKey(const Collider& a, const Collider& b);
    Pair* FindPair(std::uint64_t key);
    Pair& TouchPair(Collider& x, Collider& y);
    void Queue(std::uint64_t key, Pair& pair);
    void Dispatch();
    void SendEnter(Pair pair);
    void SendExit(Pair pair);

    World* scene_ = nullptr;
    const Transform* writingBack_ = nullptr;
    std::vector<Collider*> below_;
    /// Bodies whose motion is prepared after the colliders' sync, this step.
    std::vector<Rigidbody*> later_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Relay> relay_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::size_t holes_ = 0;
    // Pairs come and go with contacts every step: their nodes are recycled rather than allocated.
    std::pmr::unsynchronized_pool_resource pairPool_;
    std::pmr::unordered_map<std::uint64_t, Pair> pairs_{&pairPool_};
    std::vector<std::uint64_t> changed_;
    std::vector<std::uint64_t> swept_;
    std::vector<Sweep> sweeps_;
    std::vector<Behaviour*> receivers_;
    std::uint32_t nextId_ = 1;
    std::uint32_t matrixVersion_ = 0;
    // Layers any collider of this world was ever built on, and whether one joined since the last sync.
    std::uint32_t usedLayers_ = 0;
    bool layersGrew_ = false;
    std::uint64_t step_ = 0;
    int dispatchDepth_ = 0;
    bool stepping_ = false;

    std::unique_ptr<crowd::CrowdWorld> crowd_;
    // Colliders of Box2D bodies mirrored in the crowd solver.
    std::vector<Collider*> foreign_;
    std::vector<crowd::OverlapHit> crowdOverlaps_;
    std::vector<crowd::RayHit> crowdRays_;
    // The crowd solver's area grows to take in what comes near its edges, before the next step.
    Vector2 growMin_{0.f}, growMax_{0.f};
    bool growArea_ = false;
};

}  // namespace engine
