#pragma once
// The character's collector of pickups.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class Pickup;

class PickupCatcher : public engine::Behaviour {
public:
    engine::Event<Pickup*> onCatchPickup;

    /// Collects `pickup` when it can be collected: marks it caught and raises onCatchPickup.
    void Catch(Pickup* pickup);
};

}  // namespace Tolvane
