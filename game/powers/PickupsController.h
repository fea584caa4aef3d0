#pragma once
// The level's loot: what a kill drops, the pickups dropped and not yet caught, and the loot buff.
//
// SpawnPickup(position, forceCount, radius, parent), for every kill:
//   - the number of drops: with forceCount below 1, one drop with chance popPickupChance x lootRatio, else
//     none; otherwise lootRatio x forceCount, truncated (so 3 with a ratio of 1.5 drops 4, 1 with 0.5 none);
//   - each drop is a buff while the buff pool is not empty and fewer than maxBuffPerLevel buffs dropped in
//     this level (2.5 allows 3), with chance popBuffInPickupChance, drawn from the pool by weight; else a
//     coin (also when the draw gives no template);
//   - it is taken from the template's pool when the template is poolable (plainly copied otherwise),
//     placed at `position` shifted on the ground by up to `radius` on x and z, listed in allPickup, and
//     given a PickupAutoCatcher when an auto-catch flag is on and it allows one;
//   - it lands on the ground nearest to `position` (the one whose tile, on "GroundZone", is nearest within
//     kGroundSearchRadius), kPickupGroundMargin inside its edges: a kill at the edge, or in the water,
//     drops its loot where the character can catch it.
// Every draw comes from the generator given to Setup (the level's), in the order above, so a level
// replays its loot.
//
// The buff pool is built at Setup from the buffs available in the character's pending buff data: one
// element per buff, its pickupTemplate weighted by lootRandomWeight. As a buff listener the controller
// follows the loot buff: lootRatio is the buff's value while it runs, 1 otherwise.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/powers/IBuffListener.h"
#include "toolkit/random/RandomPoolElement.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tolvane {

class BuffsHandler;
class GroundGenerator;
class Pickup;
class PickupCatcher;
class Player;

class PickupsController final : public CoreBehaviour, public IBuffListener {
public:
    /// A weighted buff pickup template of the loot pool.
    using LootElem = Pelk::Toolkit::RandomPoolElement<engine::Ref<Pickup>>;

    /// How far from a kill a tile of the ground it drops on may lie, and how far inside the ground's edges
    /// its loot lands.
    static constexpr float kGroundSearchRadius = 6.f;
    static constexpr float kPickupGroundMargin = 0.75f;

    /// Pickups dropped in this level and not caught yet.
    std::vector<engine::Ref<Pickup>> allPickup;
    float lootRatio = 1.f;
    std::vector<LootElem> buffsLootPool;
    /// Buff pickups dropped in this level.
    std::int32_t spawnedBuff = 0;

    PickupsController() = default;
    /// A copy keeps no level state: its generator, character and pickups belong to the running level.
    PickupsController(const PickupsController& other) : CoreBehaviour(other) {}

    /// Binds the level's generator and the new character, follows its buffs, and rebuilds the loot pool.
    void Setup(engine::RandomGenerator* random, Player* player);
    void SpawnPickup(const engine::Vector3& position, std::int32_t forceCount, float radius,
                     engine::Transform* parent);
    void RemovePickup(Pickup* p);
    /// Forgets the level's pickups (their objects go with the level's container).
    void Clear() { allPickup.clear(); }

    void StartBuff(BuffDef* buff) override;
    void StopBuff(BuffDef* buff) override;

    engine::RandomGenerator* random() const { return random_; }
    PickupCatcher* catcher() const;
    BuffsHandler* buffsHandler() const;

    void OnDestroy() override;

private:
    /// The argument is not used: the pool always follows the available buffs.
    void RegenerateBuffLootPool(bool withBuffs);
    /// Draws [0, 1) from the level's generator.
    float Draw01();
    /// The ground nearest to `position` within kGroundSearchRadius, or null.
    GroundGenerator* GroundNear(const engine::Vector3& position);

    engine::RandomGenerator* random_ = nullptr;
    engine::Ref<PickupCatcher> catcher_;
    engine::Ref<BuffsHandler> buffsHandler_;
    /// Buffer of the ground query.
    std::vector<engine::Collider*> tiles_ = std::vector<engine::Collider*>(1, nullptr);
};

}  // namespace Tolvane
