/*
 * Turns contacts into a single death event: both physics callbacks feed CheckDeath, which filters
 * the object touched, and DieNow applies the last conditions before raising onDie. Revive clears
 * the flag so that a later contact can kill again.
 */
#include "game/player/DeathHandler.h"

#include <cfloat>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/enemies/Damageable.h"
#include "game/level/DeathZone.h"

namespace Tolvane {

void DeathHandler::DieNow() {
    if (!enabled() || dead_) return;
    if (protectUntil > 0.f && engine::Time::time() < protectUntil) return;
    // Set before the event, so a listener that calls DieNow again returns at once and onDie fires
    // once per life.
    dead_ = true;
    onDie.Invoke();
}

void DeathHandler::Revive() {
    dead_ = false;
    onRevive.Invoke();
    const class CoreDef* core = CoreDef();
    // Written after the onRevive listeners have run, replacing any earlier value: revived at 40 s
    // with a duration of 3, death is ignored until 43 s.
    protectUntil = engine::Time::time() + (core ? core->respawnProtectionDuration : 0.f);
}

// Shares protectUntil with the revive protection, so switching off ends all protection at once.
void DeathHandler::SetGodMode(bool on) { protectUntil = on ? FLT_MAX : -1.f; }

void DeathHandler::CheckDeath(engine::GameObject& other) {
    const DeathZone* zone = other.GetComponentInParent<DeathZone>();
    if (!zone || !zone->enabled()) return;
    const Damageable* damageable = other.GetComponentInParent<Damageable>();
    // A zone with no Damageable above it is a plain hazard and kills unconditionally.
    if (!damageable || damageable->HpRatio() > 0.f) DieNow();
}

void DeathHandler::OnTriggerEnter(engine::Collider& other) { CheckDeath(*other.gameObject()); }

void DeathHandler::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) CheckDeath(*collision.gameObject);
}

}  // namespace Tolvane
