/*
 * Turns calls on a body into pending values and flags in its link, which the physics world applies
 * at a later step. Until the body is built, poses are read from and written to the transform
 * directly. Afterwards the link answers, so a position just set or asked for reads back before any
 * step has applied it. Engine x and z become the plane's two axes, and angles change sign and unit
 * on the way in and out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Measures where the turned forward axis points on the plane, so tilt is left out. A forward that
// ends up along +x gives -atan2(1, 0), about -1.571.
float B2Angle(const Quaternion& q) {
    const Vector3 f = q * Vec3::forward;
    return -std::atan2(f.x, f.z);
}

}  // namespace

void Rigidbody::OnEnable() {
    if (World* w = gameObject()->world()) w->GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (link_.world) link_.world->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return {link_.velocity.x, 0.f, link_.velocity.y};
}

void Rigidbody::SetVelocity(const Vector3& v) {
    link_.velocity = Vector2(v.x, v.z);
    link_.velocityDirty = true;
}

float Rigidbody::angularVelocity() const {
    return -link_.angularVelocity * Mathf::Rad2Deg;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    link_.angularVelocity = -degreesPerSecond * Mathf::Deg2Rad;
    link_.velocityDirty = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    const Vector2 f(force.x, force.z);
    // Force and Acceleration add up in the link and return early. The other two change the
    // velocity at once and reach the dirty flag below: an impulse of 6 on a mass of 2 adds 3. The
    // lower bound on mass prevents a division by zero.
    switch (mode) {
        case ForceMode::Force:
            link_.force += f;
            return;
        case ForceMode::Acceleration:
            link_.acceleration += f;
            return;
        case ForceMode::Impulse:
            link_.velocity += f / std::max(mass, 1e-4f);
            break;
        case ForceMode::VelocityChange:
            link_.velocity += f;
            break;
    }
    link_.velocityDirty = true;
}

Vector3 Rigidbody::position() const {
    if (!link_.built) return transform()->position();
    const Vector2 p = link_.move ? link_.moveTarget : link_.pos;
    return {p.x, link_.y, p.y};
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!link_.built) {
        transform()->SetPosition(p);
        return;
    }
    link_.pos = Vector2(p.x, p.z);
    link_.y = p.y;
    link_.teleport = true;
    // A move asked for earlier is dropped; otherwise position() would still answer with its
    // target.
    link_.move = false;
}

Quaternion Rigidbody::rotation() const {
    if (!link_.built) return transform()->rotation();
    return Quat::AngleAxis(-link_.angle * Mathf::Rad2Deg, Vec3::up);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!link_.built) {
        transform()->SetPosition(p);
        return;
    }
    link_.moveTarget = Vector2(p.x, p.z);
    link_.y = p.y;
    link_.move = true;
}

void Rigidbody::SetRotation(const Quaternion& q) {
    // The shortcut leaves Box2D alone. In the other case the transform write reaches the world's
    // TransformChanged, which marks the body for the next sync.
    if (link_.world && link_.built && PhysicsWorld::TurnFree(*this)) {
        link_.world->TurnInPlace(*this, q);
        return;
    }
    transform()->SetRotation(q);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!link_.built) {
        transform()->SetRotation(q);
        return;
    }
    link_.turnTarget = B2Angle(q);
    link_.turn = true;
}

}  // namespace engine
