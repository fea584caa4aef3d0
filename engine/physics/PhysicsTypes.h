#pragma once
// Small records and enumerations of the physics API: force modes, collision detection modes, trigger
// handling of queries, contacts and ray cast hits.
#include <cstdint>
#include <span>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// How Rigidbody::AddForce changes the velocity. Force and Acceleration act over the next step
/// (v += F * dt / mass, v += a * dt); Impulse and VelocityChange act at once (v += F / mass, v += dv).
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// Discrete: Box2D's discrete step. The continuous modes add a sweep after the step that stops a body
/// whose centre crossed a solid collider during the step (Continuous: static and kinematic colliders;
/// ContinuousDynamic and ContinuousSpeculative: dynamic ones too). Box2D's own continuous solver stays off
/// because it dominates the step's cost once a crowd presses against walls.
enum class CollisionDetectionMode : std::uint8_t {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};
std::span<const EnumName> EnumNames(CollisionDetectionMode);

/// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

struct ContactPoint {
    /// On the plane, at the height of this collider's object.
    Vector3 point{0.f};
    /// Unit vector on the plane pushing this collider away from the other one.
    Vector3 normal{0.f};
};

/// What a behaviour learns of a collision, seen from its own collider.
struct Collision {
    /// The other collider, its rigid body (null when static), object and transform.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// This collider's own collider.
    Collider* thisCollider = nullptr;
    /// Velocity of the other body relative to this one, on the plane.
    Vector3 relativeVelocity{0.f};
    /// Up to two points where the shapes touch; none on exit.
    ContactPoint contacts[2];
    int contactCount = 0;
};

/// A ray cast hit: the point on the plane at the ray's height, the surface normal on the plane, and the
/// distance from the ray's origin measured on the plane.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
