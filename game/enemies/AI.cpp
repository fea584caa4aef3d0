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
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/flow/AIDef.h"
#include "game/flow/CoreDef.h"
#include "game/player/Player.h"

namespace Tolvane {
namespace {

/// `from` turned about the vertical axis towards `to` by at most `maxRadians`, keeping its length; `from`
/// itself when `to` has no horizontal part.
engine::Vector3 RotateTowards(const engine::Vector3& from, const engine::Vector3& to, float maxRadians) {
    const float fromLength = std::sqrt(from.x * from.x + from.z * from.z);
    const float toLength = std::sqrt(to.x * to.x + to.z * to.z);
    if (toLength < 1e-6f) return from;
    if (fromLength < 1e-6f) return {to.x / toLength, 0.f, to.z / toLength};
    const float cross = from.z * to.x - from.x * to.z;
    const float dot = from.x * to.x + from.z * to.z;
    const float angle = std::atan2(cross, dot);
    if (std::abs(angle) <= maxRadians) return {to.x * fromLength / toLength, 0.f, to.z * fromLength / toLength};
    const float turn = angle > 0.f ? maxRadians : -maxRadians;
    const float c = std::cos(turn), s = std::sin(turn);
    return {from.x * c + from.z * s, 0.f, -from.x * s + from.z * c};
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
    const float distance = def ? def->aiActivationDistance : 0.f;
    aiActivationSqrDist = distance * distance;
    currentSpeed = 0.f;
    activated = false;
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
    updateVelocity = false;
    targetVelocity = engine::Vec3::zero;
    currentSpeed = 0.f;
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
    const int found = engine::Physics::OverlapSphereNonAlloc(transform()->position() + ahead * 0.5f, 0.5f,
                                                             results, layer);
    return found > 1;
}

engine::Vector3 AI::UpdateRandomDir() {
    const float now = engine::Time::time();
    if (nextRandomDirTime < 0.f || nextRandomDirTime <= now) {
        const engine::Vector2 p = engine::Random::insideUnitCircle();
        lastRandomDir = {p.x, 0.f, p.y};
        nextRandomDirTime = now + engine::Random::Range(randomDirectionDuration * 0.5f, randomDirectionDuration);
    }
    return lastRandomDir;
}

void AI::UpdateBody() {
    Player* target = target_.get();
    engine::Transform* self = transform();
    const engine::Vector3 position = self->position();
    const engine::Vector3 toTarget = target->transform()->position() - position;
    const bool near = glm::dot(toTarget, toTarget) < aiActivationSqrDist;
    engine::Rigidbody* rb = body.get();
    if (near != activated) {
        activated = near;
        if (rb) rb->isKinematic = near ? Blocked : true;
    }
    if (activated) {
        const engine::Vector3 wanted =
            target->VisibleForEnemies ? engine::Vector3(toTarget.x, 0.f, toTarget.z) : UpdateRandomDir();
        engine::Vector3 forward = self->forward();
        forward.y = 0.f;
        const float maxTurn = rotationSpeed * engine::Time::deltaTime() * engine::Mathf::Deg2Rad;
        const engine::Vector3 turned = RotateTowards(forward, wanted, maxTurn);
        if (turned != forward) self->SetForward(turned);
        if (CanMove) {
            if (TestOverlap && CheckOverlapOther(turned)) {
                HitLean();
                return;
            }
            currentSpeed = std::clamp(currentSpeed + acceleration * engine::Time::deltaTime() * SpeedRatio, 0.f,
                                      maxSpeed * SpeedRatio);
            targetVelocity = turned * currentSpeed;
            const engine::Vector3 change = targetVelocity - (rb ? rb->velocity() : engine::Vec3::zero);
            if (glm::dot(change, change) >= 1e-10f) updateVelocity = true;
        }
    }
    HitLean();
}

void AI::HitLean() {
    if (currentLeanAngle <= 0.f) return;
    currentLeanAngle = engine::Mathf::MoveTowards(currentLeanAngle, 0.f,
                                                  hitLeanAngleBackSpeed * engine::Time::deltaTime());
    if (engine::Transform* lean = leanTransform.get()) {
        lean->SetLocalRotation(engine::Quat::AngleAxis(-currentLeanAngle, engine::Vec3::right));
    }
}

void AI::ManagedUpdate() {
    if (target_) UpdateBody();
}

void AI::ManagedFixedUpdate() {
    if (!updateVelocity) return;
    if (engine::Rigidbody* rb = body.get()) {
        rb->AddForce(targetVelocity - rb->velocity(), engine::ForceMode::VelocityChange);
    }
}

}  // namespace Tolvane
