#pragma once
// A body that moves its object and the colliders on it and below it. Dynamic bodies move by their
// velocity and are pushed by contacts; kinematic bodies move only by MovePosition, SetPosition or their
// transform, push dynamic bodies, and are pushed by nothing.
//
// The physics world reads the body at each fixed step: field changes (isKinematic, mass, ...), velocity,
// forces, MovePosition and transform changes made since the last step take effect then, whatever
// callback they were made in. After the step every body that moved writes its position (and, unless
// freezeRotation, its turn about the vertical axis) back to its transform.
//
// Speed: Box2D moves a body at most 2 units per step (100 u/s at 50 steps a second). A faster dynamic body
// first makes the part of its motion beyond 2 units as a teleport along a ray of its centre that stops
// in front of the first solid collider it would hit, then Box2D moves and collides the last 2 units, and
// its speed is restored afterwards. A kinematic body asked to move farther than that in one step is
// teleported. Either way the colliders that the body's shapes swept over during the step get their
// trigger entries (and exits at the next step if no longer touched), so fast trigger projectiles hit
// what lies between two steps.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/crowd/CrowdTypes.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
public:
    /// Mass in the game's units; at least 1e-4.
    float mass = 1.f;
    /// Linear and angular damping (per second).
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    /// Keeps contacts from turning the body (and its transform) about the vertical axis.
    bool freezeRotation = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    /// Asks to be stepped by the crowd solver (as does a crowd layer, Physics::SetCrowdLayer), made for
    /// many round bodies pushing each other. The body joins it when it does not turn by contacts
    /// (freezeRotation), carries exactly one collider, a solid sphere centred on its own object, of a
    /// radius up to kCrowdMaxRadius after scaling, and moves no faster than kCrowdMaxSpeed; any other
    /// body stays in Box2D. A crowd body behaves as any other: velocity, forces, the kinematic switch,
    /// MovePosition and mass work the same, it collides with static colliders, Box2D bodies and other
    /// crowd bodies, is found by queries and sends the same callbacks. What differs: contacts of two crowd
    /// bodies are reported only when one of their objects has, as the body joins physics, a behaviour
    /// whose type overrides OnCollisionEnter or OnCollisionExit; its speed is clamped
    /// to kCrowdMaxSpeed, drag does not apply, fast-motion sweeps and continuous modes do not apply, and a
    /// Box2D body's fast-motion sweep does not stop at it.
    bool crowdBody = false;
    static constexpr float kCrowdMaxRadius = 0.55f;
    static constexpr float kCrowdMaxSpeed = 7.5f;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;

    template <class V>
    void Fields(V& v) {
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("isKinematic", isKinematic);
        v("freezeRotation", freezeRotation);
        v("collisionDetectionMode", collisionDetectionMode);
        v("crowdBody", crowdBody);
    }

    /// On the plane (y is 0). A kinematic body keeps what is written but does not move by it, and
    /// becoming kinematic clears it.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Degrees per second about the vertical axis.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Adds to the velocity (see ForceMode); y is ignored. Does nothing on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// The body's position as of the last step, or as last set; y is its object's height.
    Vector3 position() const;
    /// Teleports the body at the next step (y included).
    void SetPosition(const Vector3& p);
    /// Turn about the vertical axis as of the last step.
    Quaternion rotation() const;
    /// Moves the body to `p` during the next step: a kinematic body moves there with the velocity that
    /// takes it there in one step, pushing dynamic bodies on its way; a dynamic body is teleported.
    void MovePosition(const Vector3& p);
    /// Turns the body to `q` (its turn about the vertical axis) during the next step.
    void MoveRotation(const Quaternion& q);
    /// Turns the body and its transform to `q` at once. A body that does not turn by contacts
    /// (freezeRotation) and whose shapes are circles centred on it keeps Box2D out of it: nothing is
    /// teleported, which makes facing changes cheap for crowds. Any other body gets the transform change,
    /// applied as a teleport at the next step.
    void SetRotation(const Quaternion& q);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyMotion;
    friend class Box2DBodies;
    friend class CrowdBodies;
    friend class PhysicsBackends;
    friend class PhysicsWorld;

    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }

        // What every step reads, first, so that a step's passes over the bodies touch few cache lines.
        b2Body* solid = nullptr;
        Vector2 velocity{0.f};
        float angularVelocity = 0.f;
        // Pose in Box2D coordinates (x, engine z) and angle; y is the object's height.
        Vector2 pos{0.f};
        float angle = 0.f;
        float y = 0.f;
        // The step under way.
        Vector2 stepStart{0.f};
        float restoreSpeed = 0.f;
        bool built = false;
        bool velocityDirty = false;
        bool teleport = false;
        bool move = false;
        bool turn = false;
        bool poseDirty = false;
        // The object's transform changed since the physics world last read it.
        bool transformDirty = true;
        // Field values that Box2D holds.
        bool appliedKinematic = false;
        bool appliedFreeze = false;
        float appliedMass = 0.f;
        float appliedDrag = -1.f;
        float appliedAngularDrag = -1.f;
        Vector2 force{0.f};
        Vector2 acceleration{0.f};
        Vector2 moveTarget{0.f};
        float turnTarget = 0.f;
        // Smallest radius of its solid shapes, for sweeps.
        float sweepRadius = 0.f;
        // The body in the crowd solver, when it is stepped there.
        crowd::BodyId crowd;
        Vector3 seenPosition{0.f};
        Quaternion seenRotation{1.f, 0.f, 0.f, 0.f};
        float seenAngle = 0.f;
        PhysicsWorld* world = nullptr;
        b2Body* sensor = nullptr;
        std::vector<Collider*> colliders;
        std::int32_t index = -1;
    };
    Link link_;
};

}  // namespace engine
