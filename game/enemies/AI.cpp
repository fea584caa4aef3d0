/*
 * Steers one enemy in two stages that share targetVelocity and updateVelocity: the frame update
 * decides activation, facing and speed, and the physics step turns the result into a force. Setup
 * must run before the manager can drive either stage, and without a target the frame stage does
 * nothing. Hits arrive separately through the damageable's listener and leave a tilt that the
 * frame stage wears off. Leaving play clears the per-use state, while enabling prepares the body
 * and activation distance again.
 */
#include "game/enemies/AI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/player/Player.h"

namespace Tolvane {
namespace {

/// Cosine of the smallest turn made (0.1 degree).
constexpr float kNoTurnCos = 0.9999985f;

/// `from` turned about the vertical axis towards `to` by the angle whose cosine and sine are `c` and `s`
/// at most, keeping its length; `from` itself when `to` has no horizontal part.
engine::Vector3 RotateTowards(const engine::Vector3& from, const engine::Vector3& to, float c, float s) {
    const float fromLength = std::sqrt(from.x * from.x + from.z * from.z);
    const float toLength = std::sqrt(to.x * to.x + to.z * to.z);
    if (toLength < 1e-6f) return from;
    if (fromLength < 1e-6f) return {to.x / toLength, 0.f, to.z / toLength};
    const float dot = from.x * to.x + from.z * to.z;
    // Comparing cosines avoids an arc cosine: a dot product this large means the target direction
    // lies within the allowed turn, so the result lands exactly on it and cannot overshoot.
    if (dot >= c * fromLength * toLength) {
        return {to.x * fromLength / toLength, 0.f, to.z * fromLength / toLength};
    }
    // The sign of the vertical cross product picks the shorter way round. From (0,0,1) towards
    // (1,0,0) with a 30 degree limit it is positive, giving (0.5, 0, 0.866). An exactly opposite
    // direction gives zero and takes the negative branch, so the turn still starts.
    const float sign = from.z * to.x - from.x * to.z > 0.f ? s : -s;
    return {from.x * c + from.z * sign, 0.f, -from.x * sign + from.z * c};
}

/// The rotation about the vertical axis whose forward is `d` (horizontal, not null): the half-angle
/// formulas on its direction, without trigonometry.
engine::Quaternion Facing(const engine::Vector3& d) {
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    const float z = d.z / length;
    // The max guards against rounding that puts z just outside -1 to 1, which would make the root
    // NaN. For d = (1,0,0), z is 0 and both halves are 0.707, a quarter turn; the sign of d.x
    // chooses the side.
    const float halfCos = std::sqrt(std::max(0.f, (1.f + z) * 0.5f));
    const float halfSin = std::copysign(std::sqrt(std::max(0.f, (1.f - z) * 0.5f)), d.x);
    return {halfCos, 0.f, halfSin, 0.f};
}

}  // namespace

AI::~AI() {
    if (AIManager* registry = registry_.get()) registry->UnRegister(this);
}

void AI::Awake() {
    layer = engine::LayerMask::GetMask({"Enemy"});
    if (Damageable* d = damageable.get()) {
        d->onHit.AddListener([self = engine::Ref<AI>(this)](engine::Transform* from, std::int32_t damages) {
            if (AI* ai = self.get()) ai->OnHit(from, damages);
        });
    }
}

void AI::OnEnable() {
    const AIDef* def = GetAIDef();
    // Without a definition the distance is 0, and as the comparison in UpdateBody is strict, the
    // enemy then never activates.
    const float distance = def ? def->aiActivationDistance : 0.f;
    aiActivationSqrDist = distance * distance;
    currentSpeed = 0.f;
    activated = false;
    // Must agree with activated = false above: UpdateBody writes isKinematic only when activation
    // flips, so a mismatch here would last until the next flip.
    if (engine::Rigidbody* rb = body.get()) rb->isKinematic = true;
    rotationSpeed = initRotationSpeed;
}

void AI::OnDisable() { Leave(); }

void AI::Leave() {
    if (AIManager* registry = registry_.get()) registry->UnRegister(this);
    target_ = nullptr;
    CanMove = false;
    Blocked = false;
    SpeedRatio = 1.f;
    activated = false;
    updateVelocity = false;
    targetVelocity = engine::Vec3::zero;
    currentSpeed = 0.f;
    // A negative time forces UpdateRandomDir to draw at its next call instead of reusing the
    // direction of the previous use.
    nextRandomDirTime = -1.f;
    if (currentLeanAngle > 0.f) {
        currentLeanAngle = 0.f;
        if (engine::Transform* lean = leanTransform.get()) lean->SetLocalRotation(engine::Quat::identity);
    }
}

Player* AI::Target() const { return target_.get(); }

void AI::Setup() {
    if (AIManager* m = AIManager::Instance()) m->Register(this);
}

void AI::SetTarget(Player* player) {
    target_ = player;
    if (!player) return;
    engine::Vector3 d = player->transform()->position() - transform()->position();
    d.y = 0.f;
    // A target straight above, below or on the enemy leaves no horizontal direction to face, so
    // the current facing is kept.
    if (glm::dot(d, d) > 1e-12f) transform()->SetForward(d);
}

AIDef* AI::GetAIDef() {
    if (forceAIDef) return forceAIDef.get();
    return CoreDef() ? CoreDef()->aiDef.get() : nullptr;
}

void AI::OnHit(engine::Transform* from, std::int32_t damages) {
    if (!from) return;
    const engine::Vector3 away = transform()->position() - from->position();
    const float length = glm::length(away);
    // Normalised before the height is dropped, so a hit from above or below pushes less: an offset
    // of (3,4,0) becomes (0.6,0,0) and gives 60% of hitForce.
    lastHitDir = length > 0.f ? away / length : engine::Vec3::zero;
    lastHitDir.y = 0.f;
    if (engine::Rigidbody* rb = body.get()) {
        rb->AddForce({lastHitDir.x * hitForce, 0.f, lastHitDir.z * hitForce}, engine::ForceMode::Impulse);
    }
    currentLeanAngle =
        std::clamp(currentLeanAngle + hitLeanAngle * static_cast<float>(damages), 0.f, hitLeanAngleMax);
}

bool AI::CheckOverlapOther(const engine::Vector3& delta) {
    const float length = glm::length(delta);
    const engine::Vector3 ahead = length > 0.f ? delta / length : engine::Vec3::zero;
    const int found =
        engine::Physics::OverlapSphereNonAlloc(transform()->position() + ahead * 0.5f, 0.5f, results, layer);
    // The sphere reaches back to the enemy's own position, so its own collider is expected among
    // the hits and only a second one means a neighbour. Two buffer slots are enough to tell.
    return found > 1;
}

engine::Vector3 AI::UpdateRandomDir() {
    const float now = engine::Time::time();
    if (nextRandomDirTime < 0.f || nextRandomDirTime <= now) {
        // The point may lie close to the centre, but only its direction matters, since
        // RotateTowards divides by the length.
        const engine::Vector2 p = engine::Random::insideUnitCircle();
        lastRandomDir = {p.x, 0.f, p.y};
        nextRandomDirTime =
            now + engine::Random::Range(randomDirectionDuration * 0.5f, randomDirectionDuration);
    }
    return lastRandomDir;
}

void AI::UpdateBody() {
    Player* target = target_.get();
    engine::Transform* self = transform();
    const engine::Vector3 position = self->position();
    const engine::Vector3 toTarget = target->transform()->position() - position;
    // Height counts in this distance, although steering below ignores it.
    const bool near = glm::dot(toTarget, toTarget) < aiActivationSqrDist;
    if (near != activated) {
        activated = near;
        if (engine::Rigidbody* rb = body.get()) rb->isKinematic = near ? Blocked : true;
    }
    if (activated) {
        const engine::Vector3 wanted =
            target->VisibleForEnemies ? engine::Vector3(toTarget.x, 0.f, toTarget.z) : UpdateRandomDir();
        engine::Vector3 forward = self->forward();
        forward.y = 0.f;
        const float maxTurn = rotationSpeed * engine::Time::deltaTime() * engine::Mathf::Deg2Rad;
        if (maxTurn != turnStep_) {
            // The cosine and sine are recomputed only when the step changes. At 500 degrees a
            // second and a 0.02 s frame the step is 10 degrees, about 0.175 radians. From half a
            // turn upwards, a cosine of -1 lets RotateTowards reach any direction at once.
            turnStep_ = maxTurn;
            turnCos_ = maxTurn >= engine::Mathf::PI ? -1.f : std::cos(maxTurn);
            turnSin_ = maxTurn >= engine::Mathf::PI ? 0.f : std::sin(maxTurn);
        }
        engine::Vector3 turned = RotateTowards(forward, wanted, turnCos_, turnSin_);
        // A turn below a tenth of a degree is not made: a crowd heading for its target turns that little
        // most frames, and each turn is a transform write.
        if (glm::dot(turned, forward) >= kNoTurnCos * glm::length(turned) * glm::length(forward)) {
            turned = forward;
        } else {
            // Through the body: a crowd member's turn stays out of the physics engine.
            if (engine::Rigidbody* rb = body.get()) {
                rb->SetRotation(Facing(turned));
            } else {
                self->SetRotation(Facing(turned));
            }
        }
        if (CanMove) {
            if (TestOverlap && CheckOverlapOther(turned)) {
                // The early return keeps currentSpeed and targetVelocity as they were, so the tilt
                // has to recover here too.
                HitLean();
                return;
            }
            // SpeedRatio acts twice: with acceleration 10, a 0.02 s frame and a ratio of 0.5,
            // speed grows by 0.1 up to half of maxSpeed. Lowering the ratio cuts a faster enemy to
            // the new cap in the same frame.
            currentSpeed = std::clamp(currentSpeed + acceleration * engine::Time::deltaTime() * SpeedRatio,
                                      0.f, maxSpeed * SpeedRatio);
            targetVelocity = turned * currentSpeed;
            // Once set the flag stays: the body is read only until then.
            if (!updateVelocity) {
                const engine::Rigidbody* rb = body.get();
                const engine::Vector3 change = targetVelocity - (rb ? rb->velocity() : engine::Vec3::zero);
                if (glm::dot(change, change) >= 1e-10f) updateVelocity = true;
            }
        }
    }
    HitLean();
}

void AI::HitLean() {
    if (currentLeanAngle <= 0.f) return;
    // MoveTowards stops exactly at 0, so the last step restores the upright pose and later calls
    // return early.
    currentLeanAngle =
        engine::Mathf::MoveTowards(currentLeanAngle, 0.f, hitLeanAngleBackSpeed * engine::Time::deltaTime());
    if (engine::Transform* lean = leanTransform.get()) {
        lean->SetLocalRotation(engine::Quat::AngleAxis(-currentLeanAngle, engine::Vec3::right));
    }
}

void AI::ManagedUpdate() {
    // UpdateBody dereferences the target without a test and relies on this check.
    if (target_) UpdateBody();
}

void AI::ManagedFixedUpdate() {
    if (!updateVelocity) return;
    if (engine::Rigidbody* rb = body.get()) {
        // Adding the full difference as a velocity change reaches the wanted velocity whatever the
        // mass. targetVelocity has no vertical part, so vertical speed is cancelled as well.
        rb->AddForce(targetVelocity - rb->velocity(), engine::ForceMode::VelocityChange);
    }
}

}  // namespace Tolvane
