#pragma once
// The character's collector of pickups: whatever enters its trigger or touches its collider is tried.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class Pickup;

class PickupCatcher final : public engine::Behaviour {
public:
    engine::Event<Pickup*> onCatchPickup;

    /// Catches the Pickup on `go` or its nearest ancestor, unless there is none, it cannot be caught
    /// (`canBeCatched` false) or it is caught already.
    void TryCatch(engine::GameObject* go);
    /// Catches `pickup` (Pickup::Catch), then raises onCatchPickup.
    void Catch(Pickup* pickup);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Tolvane
