/*
 * Keeps the base weapon owned and turns the player level into weapon unlocks and teaser progress.
 * Construction and ResetToDefault share UnlockBaseWeapon, which acts on the saved entries, while
 * the last reward lives only in memory.
 */
#include "game/progression/WeaponController.h"

#include "game/progression/BuffDef.h"
#include "game/progression/UnlockRatio.h"

namespace Tolvane {

WeaponController::WeaponController(SavedDataController* saved, MetaDef* meta, ApplyDelegate apply,
                                   PayDelegate pay)
    : CustomizableController(
          saved, [meta = engine::Ref<MetaDef>(meta)] { return meta ? meta->weapons : DefList{}; },
          [](SavedData& data) -> Collection& { return data.weaponsData; }, std::move(apply), std::move(pay)),
      metaDef_(meta) {
    UnlockBaseWeapon();
}

void WeaponController::UnlockBaseWeapon() {
    const std::vector<WeaponDef*> weapons = GetDefList();
    // The unlocked check keeps SetUnlocked from running again for a record that already owns the
    // weapon.
    if (!weapons.empty() && !GetData(*weapons.front()).unlocked) SetUnlocked(*weapons.front());
}

std::vector<WeaponDef*> WeaponController::GetUnlockedList() {
    std::vector<WeaponDef*> unlocked;
    for (WeaponDef* weapon : GetDefList()) {
        if (GetData(*weapon).unlocked) unlocked.push_back(weapon);
    }
    return unlocked;
}

WeaponDef* WeaponController::TryUnlockWeapon() {
    if (!IsFeatureOn(ABFeatures::FEAT_WEAPONS)) return nullptr;
    // A level that announces nothing replaces the previous reward with null.
    lastRewardWeapon = UnlockUpToLevel(PlayerLevel());
    return lastRewardWeapon.get();
}

std::pair<WeaponDef*, float> WeaponController::GetRatioForNextWeaponUnlock() {
    std::vector<BuffDef*> buffs;
    if (metaDef_ && IsFeatureOn(ABFeatures::FEAT_BUFFS)) {
        for (const engine::Ref<BuffDef>& buff : metaDef_->buffs) {
            if (buff) buffs.push_back(buff.get());
        }
    }
    // Buffs only move the starting point: at level 7, with a buff at 4 and the next weapon at 10,
    // the ratio is (7 - 4) / (10 - 4) = 0.5.
    return GetUnlockRatio(PlayerLevel(), GetDefList(), buffs);
}

void WeaponController::ResetToDefault() {
    lastRewardWeapon = nullptr;
    UnlockBaseWeapon();
}

}  // namespace Tolvane
