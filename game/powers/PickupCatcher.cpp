#include "game/powers/PickupCatcher.h"

#include "game/powers/Pickup.h"

namespace Tolvane {

void PickupCatcher::Catch(Pickup* pickup) {
    if (!pickup || pickup->Catched() || !pickup->canBeCatched) return;
    pickup->Catch();
    onCatchPickup.Invoke(pickup);
}

}  // namespace Tolvane
