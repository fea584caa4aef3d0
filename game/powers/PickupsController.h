#pragma once
// The level's loot: the pickups dropped and not yet caught.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class Pickup;
class PickupCatcher;
class Player;

class PickupsController : public CoreBehaviour {
public:
    std::vector<engine::Ref<Pickup>> allPickup;
    float lootRatio = 1.f;
    std::int32_t spawnedBuff = 0;

    /// Binds the level's generator and the new character.
    void Setup(engine::RandomGenerator* random, Player* player);
    /// Drops the loot of a kill at `position` under `parent`.
    void SpawnPickup(const engine::Vector3& position, std::int32_t forceCount, float radius, engine::Transform* parent);
    void RemovePickup(Pickup* p);
    /// Forgets the level's pickups (their objects go with the level's container).
    void Clear() { allPickup.clear(); }

    engine::RandomGenerator* random() const { return random_; }
    PickupCatcher* catcher() const;

private:
    engine::RandomGenerator* random_ = nullptr;
    engine::Ref<PickupCatcher> catcher_;
};

}  // namespace Tolvane
