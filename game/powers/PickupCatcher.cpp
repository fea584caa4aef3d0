/*
 * Sends trigger contacts, solid contacts and direct requests through the checks in TryCatch, then
 * on to Catch, which marks the pickup before listeners hear of it.
 */
#include "game/powers/PickupCatcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "game/powers/Pickup.h"

namespace Tolvane {

void PickupCatcher::TryCatch(engine::GameObject* go) {
    Pickup* pickup = go ? go->GetComponentInParent<Pickup>() : nullptr;
    // Several contacts can report the same pickup; Catched() lets only the first one through.
    if (!pickup || !pickup->canBeCatched || pickup->Catched()) return;
    Catch(pickup);
}

void PickupCatcher::Catch(Pickup* pickup) {
    if (!pickup) return;
    pickup->Catch();
    onCatchPickup.Invoke(pickup);
}

void PickupCatcher::OnTriggerEnter(engine::Collider& other) { TryCatch(other.gameObject()); }

void PickupCatcher::OnCollisionEnter(const engine::Collision& collision) { TryCatch(collision.gameObject); }

}  // namespace Tolvane
