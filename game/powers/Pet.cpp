/*
 * Moves the pet through resting, chasing and following, one choice per Update, with
 * currentAttacking, lastAttackTime and RageRatio as the shared state. TryNewAttack picks an enemy,
 * UpdateAttack runs at it and clears it after a bite or a timeout, and UpdateFollowTarget takes
 * over when there is neither an enemy nor a rest. Running only writes a requested velocity on the
 * body, while a teleport sets the transform directly. Setup has to come first, since Update
 * returns at once without a target.
 */
#include "game/powers/Pet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/Damageable.h"
#include "game/player/AimHelper.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/Player.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/progression/BuffDef.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

namespace {

constexpr float kValidPositionRadius = 1.f;
constexpr float kMinDirectionLength = 1e-5f;

AimHelper* AimHelperOf(const Player& player) {
    const WeaponMultiHandler* weapons = player.weaponMultiHandler.get();
    return weapons ? weapons->aimHelper.get() : nullptr;
}

}  // namespace

void Pet::Setup(Player* player, bool teleport) {
    // Must run while target still names the old player, because the old buffs handler is reached
    // through it.
    StopListening();
    target = player;
    if (!player) return;
    if (BuffsHandler* buffs = player->buffsHandler.get()) buffs->RegisterListener(this);
    if (teleport) TeleportNearTarget(true);
}

void Pet::StopListening() {
    const Player* player = target.get();
    if (BuffsHandler* buffs = player ? player->buffsHandler.get() : nullptr) buffs->UnRegisterListener(this);
}

void Pet::OnDestroy() { StopListening(); }

bool Pet::ValidPosition(const engine::Vector3& position) {
    // One slot is enough: only whether the count is zero matters, not which collider was found.
    std::array<engine::Collider*, 1> found{};
    const std::uint32_t ground = engine::LayerMask::GetMask({"GroundZone"});
    // 1u is the bit of layer 0, the default layer, joined with the Wall bit into one mask.
    const std::uint32_t solid = 1u | engine::LayerMask::GetMask({"Wall"});
    if (!ground) return false;
    const bool onGround =
        engine::Physics::OverlapSphereNonAlloc(position, kValidPositionRadius, found, ground,
                                               engine::QueryTriggerInteraction::Collide) > 0;
    return onGround && engine::Physics::OverlapSphereNonAlloc(position, kValidPositionRadius, found, solid,
                                                              engine::QueryTriggerInteraction::Ignore) == 0;
}

void Pet::TeleportNearTarget(bool force) {
    const Player* player = target.get();
    const class CoreDef* core = CoreDef();
    if (!player || !core) return;
    const engine::Transform* owner = player->transform();
    // With teleportDist 2, a player at z = 10 facing +z gives a spot at z = 8, at the player's own
    // height.
    const engine::Vector3 spot = owner->position() - owner->forward() * core->pets.teleportDist;
    if (!force && !ValidPosition(spot)) return;
    transform()->SetPosition(spot);
    const BodyCharacterController* body = charac.get();
    // Drops the speed held before the jump, which would otherwise carry the body away from the new
    // spot.
    if (engine::Rigidbody* rb = body ? body->body.get() : nullptr) rb->SetVelocity(engine::Vec3::zero);
}

void Pet::StartBuff(BuffDef* buff) {
    if (!buff || buff->type != BuffType::BUFF_PET_RAGE) return;
    // This one value scales search radius, chase and follow speed and damage, and divides the rest
    // time: 2 doubles the former and halves the latter.
    RageRatio = buff->value;
    if (Pelk::Toolkit::FX* fx = buffRageFx.get()) fx->PlayInternal();
}

void Pet::StopBuff(BuffDef* buff) {
    if (!buff || buff->type != BuffType::BUFF_PET_RAGE) return;
    RageRatio = 1.f;
    if (Pelk::Toolkit::FX* fx = buffRageFx.get()) fx->StopParticles();
}

bool Pet::Resting() {
    const class CoreDef* core = CoreDef();
    if (!core) return false;
    // With attackDelay 3 and RageRatio 1.5 the rest lasts 2 seconds.
    return engine::Time::time() - lastAttackTime < core->pets.attackDelay / RageRatio;
}

// Until its character starts playing the pet stands where it was put.
void Pet::Update() {
    const Player* player = target.get();
    if (!player || !player->Started()) return;
    const bool resting = Resting();
    if (!currentAttacking && !resting) TryNewAttack();
    // Tested again after TryNewAttack, so an enemy found in this frame is chased in this frame.
    if (currentAttacking) {
        UpdateAttack();
    } else if (!resting) {
        UpdateFollowTarget();
    }
    if (engine::Animator* animator = anim.get()) {
        const BodyCharacterController* body = charac.get();
        const engine::Rigidbody* rb = body ? body->body.get() : nullptr;
        animator->SetFloat("MoveSpeed", rb ? glm::length(rb->velocity()) : 0.f);
    }
}

void Pet::TryNewAttack() {
    const class CoreDef* core = CoreDef();
    Player* player = target.get();
    AimHelper* aim = player ? AimHelperOf(*player) : nullptr;
    if (!core || !aim) return;
    const float radius = core->pets.attackAimRadius * RageRatio;
    AI* found = aim->GetNearestAI(transform()->position(), radius);
    if (!found) found = aim->GetNearestAI(player->transform()->position(), radius);
    if (!found) return;
    currentAttacking = found;
    currentAttackStartTime = engine::Time::time();
}

void Pet::UpdateAttack() {
    const class CoreDef* core = CoreDef();
    AI* enemy = currentAttacking.get();
    if (!core || !enemy) return;
    const float now = engine::Time::time();
    // A timeout leaves lastAttackTime alone, so it starts no rest and the next frame may pick an
    // enemy again, even the same one.
    if (core->pets.attackDuration < now - currentAttackStartTime) {
        currentAttacking = nullptr;
        return;
    }
    const engine::Vector3 toEnemy = enemy->transform()->position() - transform()->position();
    const float distance = glm::length(toEnemy);
    // With attackRadius 1 and an x scale of 2, the bite lands at any distance below 2.
    if (distance < core->pets.attackRadius + enemy->transform()->lossyScale().x * 0.5f) {
        DamageAi(*enemy);
        currentAttacking = nullptr;
        // A resting pet gets no new velocity request, so without this stop it would keep running
        // through its rest.
        RequestVelocity(engine::Vec3::zero);
    } else {
        // A length near zero gives no usable direction, and dividing by it could yield infinite or
        // undefined components.
        const engine::Vector3 direction =
            distance > kMinDirectionLength ? toEnemy / distance : engine::Vec3::zero;
        RequestVelocity(direction * (core->pets.attackSpeed * RageRatio));
    }
    Face(toEnemy);
}

void Pet::DamageAi(AI& ai) {
    const class CoreDef* core = CoreDef();
    // The search goes up from the enemy's object, so the Damageable may sit on a parent of the AI.
    Damageable* damageable = ai.gameObject()->GetComponentInParent<Damageable>();
    if (!core || !damageable) return;
    // RageRatio 1.5 with attackDamages 5 gives 7.5, cut to 7.
    const auto damages = static_cast<std::int32_t>(RageRatio * static_cast<float>(core->pets.attackDamages));
    damageable->TakeDamages(damages, transform(), false);
    // Resting measures from this moment, so a bite that dealt damage starts the pause.
    lastAttackTime = engine::Time::time();
}

void Pet::UpdateFollowTarget() {
    const class CoreDef* core = CoreDef();
    const Player* player = target.get();
    if (!core || !player) return;
    const PetsDef& pets = core->pets;
    engine::Vector3 toPlayer = player->transform()->position() - transform()->position();
    // The height difference is dropped, so it affects neither the distance, the requested velocity
    // nor the facing.
    toPlayer.y = 0.f;
    const float distance = std::sqrt(toPlayer.x * toPlayer.x + toPlayer.z * toPlayer.z);
    // The second test protects the division by distance below when minDist is 0 or less.
    if (distance <= pets.minDist || distance <= kMinDirectionLength) {
        RequestVelocity(engine::Vec3::zero);
    } else {
        const float span = pets.maxDist - pets.minDist;
        // With minDist 2, maxDist 6 and a distance of 5 the clamped part is 0.75. RageRatio is
        // applied after the clamp, so a raging pet can exceed maxSpeed. A zero span skips the
        // division.
        const float factor =
            (span != 0.f ? std::clamp((distance - pets.minDist) / span, 0.f, 1.f) : 0.f) * RageRatio;
        RequestVelocity(toPlayer / distance * (factor * pets.maxSpeed));
        if (distance > pets.maxDistTeleport) TeleportNearTarget(false);
    }
    Face(toPlayer);
}

void Pet::RequestVelocity(const engine::Vector3& velocity) {
    if (BodyCharacterController* body = charac.get()) body->requestVelocity = velocity;
}

void Pet::Face(const engine::Vector3& direction) {
    // Compares the squared length; a direction this short has no heading, so the pet keeps the one
    // it has.
    if (glm::dot(direction, direction) > 1e-12f) transform()->SetForward(direction);
}

}  // namespace Tolvane
