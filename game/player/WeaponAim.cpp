/*
 * Each update builds a wanted rotation from the last valid move direction, lets the auto-aim
 * component replace it, and steps the stored rotation towards the result. Spread is added only to
 * the rotation given to the transform, so the sweep does not feed back into the next frame's step.
 */
#include "game/player/WeaponAim.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AI.h"
#include "game/player/AimAuto.h"

namespace Tolvane {

namespace {

constexpr float kSameRotationDot = 0.999999f;
constexpr float kSameEulerSquared = 1e-10f;
constexpr float kAheadDistance = 10.f;

engine::Quaternion TurnTowards(const engine::Quaternion& from, const engine::Quaternion& to,
                               float maxDegrees) {
    // q and -q are the same orientation, so a dot near -1 counts as arrived too. Returning `to`
    // itself lands exactly on the wanted rotation instead of creeping up to it.
    if (std::fabs(glm::dot(from, to)) > kSameRotationDot) return to;
    return engine::Quat::RotateTowards(from, to, maxDegrees);
}

bool SameEuler(const engine::Quaternion& a, const engine::Quaternion& b) {
    const engine::Vector3 d = engine::Quat::EulerAngles(a) - engine::Quat::EulerAngles(b);
    return glm::dot(d, d) < kSameEulerSquared;
}

}  // namespace

void WeaponAim::Awake() {
    const engine::Transform* parent = transform()->parent();
    // Starts from the parent's world rotation, so the first turn begins where the character faces.
    lastRotation_ = parent ? parent->rotation() : engine::Quat::identity;
}

void WeaponAim::SetMoveDir(const engine::Vector3& dir) {
    moveDir_ = dir;
    if (glm::dot(dir, dir) >= 1e-10f) lastValidAimDir_ = dir;
}

void WeaponAim::UpdateAim() {
    bool found = false;
    AI* nearest = nullptr;
    engine::Quaternion wanted = engine::Quat::LookRotation(lastValidAimDir_, engine::Vec3::up);
    if (AimAuto* aa = autoAim.get()) wanted = aa->ApplyAim(wanted, aimDef_.aimAutoRadius, found, nearest);

    // The step scales with frame time: an aimMaxSpeed of 360 at 1/60 s turns at most 6 degrees.
    const engine::Quaternion turned =
        TurnTowards(lastRotation_, wanted, aimDef_.aimMaxSpeed * engine::Time::deltaTime());
    engine::Quaternion applied = turned;
    if (found) {
        // Compares the unswept rotation, so spread cannot cost a precise weapon its target.
        hasTarget_ = SameEuler(turned, wanted) || !aimDef_.perfectTarget;
        if (aimDef_.aimSpread) applied = Spread(turned);
    } else {
        hasTarget_ = false;
    }
    lastRotation_ = turned;
    transform()->SetRotation(applied);
    target_ = nearest ? nearest->transform()->position()
                      : transform()->position() + transform()->forward() * kAheadDistance;
}

engine::Quaternion WeaponAim::Spread(const engine::Quaternion& q) const {
    return Rotate(q, aimDef_.aimSpreadAngle * std::cos(engine::Time::time() * aimDef_.aimSpreadSpeed));
}

engine::Quaternion WeaponAim::Rotate(const engine::Quaternion& q, float degrees) {
    return q * engine::Quat::AngleAxis(degrees, engine::Vec3::up);
}

}  // namespace Tolvane
