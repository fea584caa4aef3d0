/*
 * Holds an enemy still for a set time and then hands its movement back. FreezeNow finds the enemy
 * above this object, switches its movement and contact zone off, and starts Unfreeze, which waits
 * and undoes those changes; OnDisable ends the freeze early. Both ends share the stored zone
 * reference.
 */
#include "game/enemies/FreezeAI.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/enemies/AI.h"
#include "game/enemies/Damageable.h"
#include "game/level/DeathZone.h"

namespace Tolvane {

void FreezeAI::FreezeNow(float duration, bool block, std::int32_t damagesAtEnd) {
    damages = damagesAtEnd;
    AI* enemy = gameObject()->GetComponentInParent<AI>(true);
    ai = enemy;
    if (!enemy) {
        engine::Destroy(this);
        return;
    }
    enemy->CanMove = false;
    if (block) {
        enemy->Blocked = true;
        if (engine::Rigidbody* rb = enemy->body.get()) {
            rb->SetVelocity(engine::Vec3::zero);
            rb->isKinematic = true;
        }
        enemy->rotationSpeed = 0.f;
    }
    deathZone = enemy->gameObject()->GetComponentInChildren<DeathZone>(true);
    if (DeathZone* zone = deathZone.get()) zone->SetEnabled(false);
    enemy->updateVelocity = false;
    StartCoroutine(Unfreeze(duration));
}

engine::Routine FreezeAI::Unfreeze(float duration) {
    co_await engine::WaitForSeconds{duration};
    // The enemy can disappear during the wait, so the reference is looked up again after it.
    if (AI* enemy = ai.get()) {
        // An enemy frozen while idle goes back to its idle, kinematic body.
        if (engine::Rigidbody* rb = enemy->body.get()) rb->isKinematic = !enemy->activated;
        enemy->CanMove = true;
        enemy->Blocked = false;
        enemy->ResetRotationSpeed();
        enemy->updateVelocity = true;
        if (DeathZone* zone = deathZone.get()) zone->SetEnabled(true);
        if (damages > 0) {
            if (Damageable* d = enemy->damageable.get()) d->TakeDamages(damages, transform(), true);
        }
    }
    // Cleared before the component is destroyed, so that a later OnDisable finds no zone to switch
    // on.
    deathZone = nullptr;
    engine::Destroy(this);
}

// The early end deals no damage, since only Unfreeze reads `damages`.
void FreezeAI::OnDisable() {
    if (DeathZone* zone = deathZone.get()) zone->SetEnabled(true);
    deathZone = nullptr;
    engine::Destroy(this);
}

}  // namespace Tolvane
