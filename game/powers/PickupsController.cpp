/*
 * Rolls for loot, places each drop near a position and prepares it for automatic catching. Setup
 * has to run first: it supplies the random generator, binds the player's catcher and buffs
 * handler, and builds the weighted pool that SpawnPickup draws from. Loot buffs arrive through
 * StartBuff and StopBuff and change lootRatio, which scales the drop chance or the forced count.
 * Draws share one generator, so adding or reordering them shifts the results that follow.
 */
#include "game/powers/PickupsController.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/level/GroundGenerator.h"
#include "game/player/Player.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupAutoCatcher.h"
#include "game/powers/PickupCatcher.h"
#include "game/progression/BuffDef.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"

namespace Tolvane {

using Pelk::Toolkit::RandomExtensions;
using Pelk::Toolkit::RandomPoolUtils;
using Pelk::Toolkit::Pooling::PoolsManager;

void PickupsController::Setup(engine::RandomGenerator* random, Player* player) {
    // Leaves the old handler before buffsHandler_ is replaced, so a repeated Setup does not stay
    // registered with it.
    if (BuffsHandler* previous = buffsHandler_.get()) previous->UnRegisterListener(this);
    random_ = random;
    catcher_ = player ? player->pickupCatcher.get() : nullptr;
    buffsHandler_ = player ? player->buffsHandler.get() : nullptr;
    lootRatio = 1.f;
    if (BuffsHandler* buffs = buffsHandler_.get()) buffs->RegisterListener(this);
    RegenerateBuffLootPool(true);
    spawnedBuff = 0;
}

void PickupsController::OnDestroy() {
    if (BuffsHandler* buffs = buffsHandler_.get()) buffs->UnRegisterListener(this);
}

void PickupsController::RegenerateBuffLootPool(bool /*withBuffs*/) {
    buffsLootPool.clear();
    const BuffsHandler* buffs = buffsHandler_.get();
    const PendingBuffData* data = buffs ? buffs->PendingData() : nullptr;
    if (!data) return;
    for (const engine::Ref<BuffDef>& buff : data->availableBuffs) {
        if (!buff) continue;
        // A buff without a pickup template still enters with its weight; when it is drawn,
        // SpawnPickup drops a currency instead.
        buffsLootPool.push_back({engine::Ref<Pickup>(buff->pickupTemplate.get()), buff->lootRandomWeight});
    }
}

float PickupsController::Draw01() { return random_ ? RandomExtensions::MinMax(*random_, 0.f, 1.f) : 0.f; }

void PickupsController::SpawnPickup(const engine::Vector3& position, std::int32_t forceCount, float radius,
                                    engine::Transform* parent) {
    const class CoreDef* core = CoreDef();
    if (!core || !random_) return;
    std::int32_t count = 0;
    if (forceCount < 1) {
        // A chance of 0.2 with lootRatio 1.5 becomes 0.3, so a draw of 0.25 drops a pickup and
        // 0.35 does not.
        if (Draw01() >= core->popPickupChance * lootRatio) return;
        count = 1;
    } else {
        // The product is truncated: 3 at a ratio of 1.5 gives 4, while 1 at a ratio of 0.5 gives 0
        // and drops nothing.
        count = static_cast<std::int32_t>(lootRatio * static_cast<float>(forceCount));
        if (count <= 0) return;
    }
    const bool autoCatch = PickupAutoCatcher::IsFeatureEnabled();
    // Looked up once for the centre, so the whole batch is clamped to the same ground.
    const GroundGenerator* ground = GroundNear(position);
    for (std::int32_t n = 0; n < count; ++n) {
        // The tests short-circuit, so the chance is drawn only while the pool has entries and the
        // limit is not reached. With maxBuffPerLevel 2, counts 0 and 1 pass and 2 does not.
        const bool buff = !buffsLootPool.empty() && core->maxBuffPerLevel > static_cast<float>(spawnedBuff) &&
                          Draw01() < core->popBuffInPickupChance;
        Pickup* pickupTemplate =
            buff ? RandomPoolUtils::DrawElementFromPool(*random_, buffsLootPool).get() : nullptr;
        // Recorded before the currency fallback, so that spawnedBuff counts only real buff drops.
        const bool isBuff = pickupTemplate != nullptr;
        if (!pickupTemplate) pickupTemplate = core->currencies.currencyPickupTemplate.get();
        if (!pickupTemplate) continue;
        Pickup* pickup = PoolsManager::InstantiateTemplate(pickupTemplate, parent, engine::Vec3::zero,
                                                           engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
        if (!pickup) continue;
        engine::Vector3 p = position;
        // Each axis gets its own draw, so drops scatter over a square: radius 2 around x = 10
        // gives x from 8 to 12.
        p.x += RandomExtensions::MinMax(*random_, -1.f, 1.f) * radius;
        p.z += RandomExtensions::MinMax(*random_, -1.f, 1.f) * radius;
        // Clamped after the scatter, because the offset itself can push the point past the edge.
        if (ground) p = ground->ClampToGround(p, kPickupGroundMargin);
        pickup->transform()->SetPosition(p);
        // Must precede the auto catcher's Setup: activation clears the caught mark, which would
        // undo an instant catch made earlier.
        pickup->gameObject()->SetActive(true);
        // Listed before that Setup too, so a RemovePickup call made during an instant catch finds
        // the entry.
        allPickup.emplace_back(pickup);
        PickupAutoCatcher* autoCatcher = pickup->GetComponent<PickupAutoCatcher>();
        if (autoCatch && pickup->allowAutoCatch) {
            // A reused copy may already carry the component; adding another would leave two trying
            // to catch the same pickup.
            if (!autoCatcher) autoCatcher = pickup->gameObject()->AddComponent<PickupAutoCatcher>();
            autoCatcher->SetEnabled(true);
            autoCatcher->Setup(catcher_.get());
        } else if (autoCatcher) {
            // Switches off a component left from an earlier drop, so its Update does not catch
            // this one.
            autoCatcher->SetEnabled(false);
        }
        if (isBuff) ++spawnedBuff;
    }
}

GroundGenerator* PickupsController::GroundNear(const engine::Vector3& position) {
    const std::uint32_t mask = engine::LayerMask::GetMask({"GroundZone"});
    if (!mask) return nullptr;
    // The nearest tile comes first.
    if (engine::Physics::OverlapSphereNonAlloc(position, kGroundSearchRadius, tiles_, mask,
                                               engine::QueryTriggerInteraction::Collide) == 0) {
        return nullptr;
    }
    // Slot 0 is read only after a non-zero count, so it comes from this search and not from an
    // earlier one.
    return tiles_[0] ? tiles_[0]->gameObject()->GetComponentInParent<GroundGenerator>() : nullptr;
}

PickupCatcher* PickupsController::catcher() const { return catcher_.get(); }
BuffsHandler* PickupsController::buffsHandler() const { return buffsHandler_.get(); }

void PickupsController::RemovePickup(Pickup* p) {
    // Removes each entry that refers to p; a null p removes the entries whose reference reads as
    // null.
    std::erase_if(allPickup, [p](const engine::Ref<Pickup>& r) { return r.get() == p; });
}

void PickupsController::StartBuff(BuffDef* buff) {
    // The value replaces the ratio and does not multiply it: 1.5 followed by 2 gives 2, not 3.
    if (buff && buff->type == BuffType::BUFF_LOOT_CHANCES) lootRatio = buff->value;
}

void PickupsController::StopBuff(BuffDef* buff) {
    if (buff && buff->type == BuffType::BUFF_LOOT_CHANCES) lootRatio = 1.f;
}

}  // namespace Tolvane
