/*
 * Runs a pooled shot through repeated flights. Launch resets the per-flight state, FixedUpdate
 * moves the shot, and the contact callbacks pass what it touches to Hit. Hit or an expired
 * lifetime calls Disable, after which Update waits for destroyTime_ and hands the object back to
 * the pool. disabled_ separates flight from fade, and starts out true so that nothing moves before
 * the first Launch.
 */
#include "game/player/Projectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/Damageable.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

// Disable overwrites the trail's time with the fade time, so the original is kept here for Launch
// to restore. Awake therefore has to run before the first Launch.
void Projectile::Awake() {
    if (const engine::TrailRenderer* t = trail.get()) defaultTrailTime_ = t->time;
}

void Projectile::Launch(const engine::Vector3& dir, float damagesRatio) {
    disabled_ = false;
    speedVect_ = dir * speed;
    // For example, 3 damage at a ratio of 1.5 gives 4.5, stored as 4.
    remainingDamages_ = static_cast<std::int32_t>(static_cast<float>(damages) * damagesRatio);
    destroyTime_ = -1.f;
    // A zero direction has no heading to face, so the current rotation is kept.
    if (glm::dot(dir, dir) > 0.f) transform()->SetForward(dir);
    Pelk::Toolkit::FX::TryPlayInstance(launchFx.get(), transform(), transform()->parent());
    launchTime_ = engine::Time::time();
    if (engine::GameObject* v = visual.get()) v->SetActive(true);
    if (engine::Collider* c = collider.get()) c->SetEnabled(true);
    if (engine::TrailRenderer* t = trail.get()) {
        // Drops the points left from the previous flight, which would otherwise be joined to the
        // new one.
        t->Clear();
        t->time = defaultTrailTime_;
    }
}

void Projectile::FixedUpdate() {
    if (disabled_) return;
    engine::Transform& t = *transform();
    t.SetPosition(t.position() + speedVect_ * engine::Time::deltaTime());
    if (glm::dot(speedVect_, speedVect_) > 0.f) t.SetForward(speedVect_);
    if (engine::TrailRenderer* ribbon = trail.get()) ribbon->AddPosition(t.position());
    if (maxDuration > 0.f && engine::Time::time() - launchTime_ > maxDuration) Disable();
}

void Projectile::Update() {
    // destroyTime_ is -1 while flying; a fade that ends at game time 0 still counts.
    if (disabled_ && destroyTime_ >= 0.f && engine::Time::time() >= destroyTime_) {
        // Cleared before the release so that one fade returns the object only once.
        destroyTime_ = -1.f;
        Pelk::Toolkit::Pooling::PoolsManager::ReleaseObject(gameObject());
    }
}

void Projectile::Disable() {
    disabled_ = true;
    if (engine::GameObject* v = visual.get()) v->SetActive(false);
    if (engine::Collider* c = collider.get()) c->SetEnabled(false);
    if (engine::TrailRenderer* t = trail.get()) t->time = disableDuration;
    destroyTime_ = engine::Time::time() + disableDuration;
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    // Both flags are tested in the two contact callbacks, not in Hit itself.
    if (handleCollision && !disabled_) Hit(other);
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (handleCollision && !disabled_ && collision.collider) Hit(*collision.collider);
}

void Projectile::Hit(engine::Collider& other) {
    if (Damageable* target = other.gameObject()->GetComponentInParent<Damageable>()) {
        if (target->CurrentHp() == 0) return;
        // The amount taken is used up: with 5 left and 2 taken, 3 carry on if passThrow is set. A
        // result of 0 stops the shot even then.
        const std::int32_t taken = target->TakeDamages(remainingDamages_, transform(), speedVect_, false);
        remainingDamages_ -= taken;
        if (!(passThrow && taken > 0 && remainingDamages_ > 0)) Disable();
    } else {
        Disable();
    }
    // Listeners run after any Disable call and see the reduced damage. A target already at 0 hit
    // points returns earlier, so it raises no event.
    onHit.Invoke(&other);
}

}  // namespace Tolvane
