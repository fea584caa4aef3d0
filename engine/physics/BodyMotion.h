#pragma once
// One rigid body's motion over a fixed step, the same for the bodies that Box2D steps and those that the
// crowd solver steps: before the step, a pending teleport, then MovePosition, MoveRotation, forces and
// velocity changes; after it, the pose read back and whether the transform needs it. The body's record
// (Rigidbody's link) holds the engine's view of it; a backend says through the hooks of BodyBackend what
// that means for its own body. Each backend instantiates these in its own file, where its hooks inline.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"

namespace engine {

/// What a backend does for one of its bodies; the link's pose and velocity are the engine's.
template <class B>
concept BodyBackend = requires(B& b, Rigidbody& rb, float dt) {
    // Puts the body at the link's pose, a teleport.
    b.Place(rb);
    // Turns the body to the link's angle (a dynamic body's MoveRotation).
    b.Turn(rb);
    // Gives the body the link's velocity.
    b.PushVelocity(rb);
    // A kinematic body's MovePosition and MoveRotation for the step.
    b.PrepareKinematic(rb, dt);
    // A dynamic body's motion the backend cannot make in one step, once its velocity is set.
    b.LimitMotion(rb, dt);
    // The body's pose (and, dynamic, velocity) after the step, into the link.
    b.ReadKinematic(rb);
    b.ReadDynamic(rb, dt);
    // The pose changed in the step and goes to the transform.
    b.Moved(rb);
};

class BodyMotion {
public:
    /// The angle of an engine rotation on the plane: its turn about the vertical axis, sign flipped.
    static float PlaneAngle(const Quaternion& q) {
        const Vector3 f = q * Vec3::forward;
        return -std::atan2(f.x, f.z);
    }
    /// `a` in -pi..pi.
    static float WrapAngle(float a) {
        constexpr float kPi = 3.14159265359f;
        while (a > kPi) a -= 2.f * kPi;
        while (a < -kPi) a += 2.f * kPi;
        return a;
    }

    template <BodyBackend B>
    static void Teleport(B& bodies, Rigidbody& rb, const Vector2& pos, float angle) {
        Rigidbody::Link& l = rb.link_;
        l.pos = pos;
        l.angle = angle;
        l.poseDirty = true;
        bodies.Place(rb);
    }

    template <BodyBackend B>
    static void Prepare(B& bodies, Rigidbody& rb, float dt) {
        Rigidbody::Link& l = rb.link_;
        if (l.teleport) {
            l.teleport = false;
            Teleport(bodies, rb, l.pos, l.angle);
        }
        l.stepStart = l.pos;
        l.restoreSpeed = 0.f;
        if (l.appliedKinematic) {
            bodies.PrepareKinematic(rb, dt);
            return;
        }
        if (l.move) {
            l.move = false;
            Teleport(bodies, rb, l.moveTarget, l.angle);
            l.stepStart = l.pos;
        }
        if (l.turn) {
            l.turn = false;
            l.angle = l.turnTarget;
            l.poseDirty = true;
            bodies.Turn(rb);
        }
        if (l.force != Vector2(0.f) || l.acceleration != Vector2(0.f)) {
            l.velocity += (l.force / std::max(rb.mass, 1e-4f) + l.acceleration) * dt;
            l.force = Vector2(0.f);
            l.acceleration = Vector2(0.f);
            l.velocityDirty = true;
        }
        if (l.velocityDirty) {
            l.velocityDirty = false;
            bodies.PushVelocity(rb);
        }
        bodies.LimitMotion(rb, dt);
    }

    /// True when the pose changed (or was set) and the transform needs it.
    template <BodyBackend B>
    static bool Finish(B& bodies, Rigidbody& rb, float dt) {
        Rigidbody::Link& l = rb.link_;
        const Vector2 before = l.pos;
        const float beforeAngle = l.angle;
        if (l.appliedKinematic) {
            bodies.ReadKinematic(rb);
            l.move = false;
            if (l.turn) {
                l.turn = false;
                l.angle = l.turnTarget;
            }
        } else {
            bodies.ReadDynamic(rb, dt);
        }
        const bool moved = l.poseDirty || l.pos != before || l.angle != beforeAngle;
        l.poseDirty = false;
        if (moved) bodies.Moved(rb);
        return moved;
    }
};

}  // namespace engine
