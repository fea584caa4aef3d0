#pragma once
// The Box2D side of a physics world: the b2World, each rigid body's Box2D bodies (a solid one, and a
// dynamic sensor body for the triggers of a kinematic body, so that Box2D pairs them with static and
// kinematic colliders too), the fixtures of colliders, the own bodies of static colliders, and the motion
// of the rigid bodies that Box2D steps (a BodyBackend).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Box2DQueries.h"

class b2Body;
class b2World;
struct b2Vec2;

namespace engine {

class Box2DRelay;
class Collider;
class ContactPairs;
class Rigidbody;

class Box2DBodies {
public:
    /// A move made as a teleport in this step, whose colliders sweep for triggers after it.
    struct Sweep {
        Rigidbody* body;
        Vector2 from;
        Vector2 to;
    };

    explicit Box2DBodies(ContactPairs& pairs);
    ~Box2DBodies();
    Box2DBodies(const Box2DBodies&) = delete;
    Box2DBodies& operator=(const Box2DBodies&) = delete;

    Box2DQueries& queries() { return queries_; }

    // ---- rigid bodies ----
    b2Body* SolidBody(Rigidbody& rb);
    void DestroyBodies(Rigidbody& rb);
    /// The body's mass, with the centre of mass and inertia of its solid shapes.
    void ApplyMass(Rigidbody& rb);
    /// The applied freezeRotation, drag and angular drag.
    void ApplyDamping(Rigidbody& rb);

    // ---- colliders ----
    /// Notes that a collider is on `layer`; layersGrew tells whether one joined since the last clear.
    void UseLayer(int layer);
    bool layersGrew() const { return layersGrew_; }
    void ClearLayersGrew() { layersGrew_ = false; }
    /// Builds the collider's fixture from its built shape, its object's world pose being `wp`, `wq`.
    void BuildFixture(Collider& c, const Vector3& wp, const Quaternion& wq);
    void DestroyFixture(Collider& c);
    /// The collider's own Box2D body is of the wrong type since its layer, the layer matrix or the layers
    /// in use changed.
    bool Stale(const Collider& c) const;
    void Refilter(Collider& c);
    /// Refiltered proxies are paired again only when Box2D looks for new contacts, which it does at the
    /// start of a step only after a fixture was made or a body moved: a teleport in place asks for it.
    void FindNewContactsThisStep();
    /// Moves a static collider's own body to its seen pose.
    void MoveStatic(Collider& c);
    /// The centre and angle of a static collider's shape in the world.
    void Placement(const Collider& c, Vector2& centre, float& angle) const;
    /// Pose and velocity of the Box2D body that carries the collider, and whether it is its rigid body's
    /// dynamic solid body (one that contacts push).
    void CarrierState(const Collider& c, Vector2& position, float& angle, Vector2& velocity,
                      bool& movable) const;
    void Push(const Collider& c, const Vector2& impulse);

    // ---- the step ----
    void PrepareMotion(Rigidbody& rb, float dt);
    /// True when the pose changed and goes to the transform.
    bool FinishMotion(Rigidbody& rb, float dt);
    /// Puts the body at `pos`, `angle` now.
    void Teleport(Rigidbody& rb, const Vector2& pos, float angle);
    void Step(float dt);
    const std::vector<Sweep>& sweeps() const { return sweeps_; }
    void ClearSweeps() { sweeps_.clear(); }
    /// Box2D contacts whose shapes touch.
    std::size_t touchingContactCount() const;

    // ---- BodyBackend: defined in the source, for BodyMotion there alone ----
    inline void Place(Rigidbody& rb);
    inline void Turn(Rigidbody& rb);
    inline void PushVelocity(Rigidbody& rb);
    inline void PrepareKinematic(Rigidbody& rb, float dt);
    inline void LimitMotion(Rigidbody& rb, float dt);
    inline void ReadKinematic(Rigidbody& rb);
    inline void ReadDynamic(Rigidbody& rb, float dt);
    void Moved(Rigidbody&) {}

private:
    b2Body* SensorBody(Rigidbody& rb);
    /// A body in a continuous mode whose centre crossed a solid collider during the step goes back to
    /// the near side of it, its velocity into the surface dropped.
    void StopAtSurface(Rigidbody& rb, b2Vec2& p, b2Vec2& v);
    /// The collider needs its own Box2D body to be a dynamic sensor body (see the definition).
    bool PairsAsSensor(const Collider& c) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Box2DRelay> relay_;
    Box2DQueries queries_;
    std::vector<Sweep> sweeps_;
    // Layers any collider of this world was ever built on, and whether one joined since the last clear.
    std::uint32_t usedLayers_ = 0;
    bool layersGrew_ = false;
};

}  // namespace engine
