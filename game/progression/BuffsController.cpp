/*
 * Supplies the generic item controller with the buff definitions and entries, and adds unlocking
 * by level and the data carried between levels. PendingData rebuilds its available buffs at each
 * call, so a newly unlocked buff appears there at the next one.
 */
#include "game/progression/BuffsController.h"

#include "game/progression/UnlockRatio.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

BuffsController::BuffsController(SavedDataController* saved, MetaDef* meta, PayDelegate pay)
    : CustomizableController(
          saved, [meta = engine::Ref<MetaDef>(meta)] { return meta ? meta->buffs : DefList{}; },
          [](SavedData& data) -> Collection& { return data.buffsData; }, nullptr, std::move(pay)),
      metaDef_(meta) {}

bool BuffsController::IsFeatureActive() { return IsFeatureOn(ABFeatures::FEAT_BUFFS); }

std::vector<BuffDef*> BuffsController::GetUnlockedList() {
    std::vector<BuffDef*> unlocked;
    if (!IsFeatureActive()) return unlocked;
    for (BuffDef* buff : GetDefList()) {
        // Reads the entry rather than IsUnlocked, so a buff with a purchaseCost of 0 is not listed
        // until its entry is unlocked.
        if (GetData(*buff).unlocked) unlocked.push_back(buff);
    }
    return unlocked;
}

BuffDef* BuffsController::TryUnlockBuff() {
    if (!IsFeatureActive()) return nullptr;
    // At player level 5, locked buffs with unlock levels 3, 5 and 7 leave 3 and 5 unlocked and
    // return 5; with only 3 and 7, 3 is unlocked but the result is null.
    lastRewardBuff = UnlockUpToLevel(PlayerLevel());
    return lastRewardBuff.get();
}

std::pair<BuffDef*, float> BuffsController::GetRatioForNextUnlock() {
    std::vector<WeaponDef*> weapons;
    if (metaDef_ && IsFeatureOn(ABFeatures::FEAT_WEAPONS)) {
        for (const engine::Ref<WeaponDef>& weapon : metaDef_->weapons) {
            if (weapon) weapons.push_back(weapon.get());
        }
    }
    return GetUnlockRatio(PlayerLevel(), GetDefList(), weapons);
}

std::shared_ptr<PendingBuffData> BuffsController::PendingData() {
    if (!IsFeatureActive()) {
        pendingData_ = std::make_shared<PendingBuffData>();
        return pendingData_;
    }
    if (!pendingData_) pendingData_ = std::make_shared<PendingBuffData>();
    pendingData_->availableBuffs.clear();
    for (BuffDef* buff : GetUnlockedList()) pendingData_->availableBuffs.emplace_back(buff);
    return pendingData_;
}

void BuffsController::SavePending(const PendingBuffData& data) {
    // A new object replaces the kept one, so holders of a pointer returned earlier still have the
    // old object.
    pendingData_ = std::make_shared<PendingBuffData>(data);
}

}  // namespace Tolvane
