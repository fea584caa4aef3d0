#include "game/powers/PickupsController.h"

#include <algorithm>

#include "game/player/Player.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupCatcher.h"

namespace Tolvane {

void PickupsController::Setup(engine::RandomGenerator* random, Player* player) {
    random_ = random;
    catcher_ = player ? player->pickupCatcher.get() : nullptr;
    lootRatio = 1.f;
    spawnedBuff = 0;
}

void PickupsController::SpawnPickup(const engine::Vector3& /*position*/, std::int32_t /*forceCount*/,
                                    float /*radius*/, engine::Transform* /*parent*/) {
    // Loot tables are not authored yet: kills drop nothing.
}

PickupCatcher* PickupsController::catcher() const { return catcher_.get(); }

void PickupsController::RemovePickup(Pickup* p) {
    std::erase_if(allPickup, [p](const engine::Ref<Pickup>& r) { return r.get() == p; });
}

}  // namespace Tolvane
