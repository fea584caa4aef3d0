#pragma once
// The weapons: MetaDef.weapons against the record's weaponsData. The first weapon of the list is the base
// weapon and is always owned: it is unlocked when the controller is made (raising onPurchased once) and
// again by ResetToDefault after a reset of the record. Other weapons unlock by player level
// (TryUnlockWeapon, with the flag "Weapons") or are bought.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/MetaDef.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

class WeaponController final : public CustomizableController<WeaponDef, WeaponData> {
public:
    /// The weapon announced at the last level end, or null. Memory only.
    engine::Ref<WeaponDef> lastRewardWeapon;

    WeaponController(SavedDataController* saved, MetaDef* meta, ApplyDelegate apply, PayDelegate pay);

    /// The weapons whose entry is unlocked, in list order: a free weapon that was never unlocked is not in
    /// it, although IsUnlocked holds for it. The first entry is the base weapon.
    std::vector<WeaponDef*> GetUnlockedList() override;

    /// After a won level, once the player level is raised: with the flag "Weapons" on, unlocks every weapon
    /// whose unlock level has been reached and returns the first one unlocking at exactly the player level
    /// (kept as lastRewardWeapon), or null. Weapons whose level passed while the flag was off unlock
    /// silently; of two weapons with the same unlock level the second unlocks silently at the next won
    /// level. With the flag off it returns null and changes nothing.
    WeaponDef* TryUnlockWeapon();

    /// The next weapon to unlock by level and the progress towards it since the last unlock of a weapon
    /// or (with the flag "Buffs") a buff; (null, 0) when no weapon is left.
    std::pair<WeaponDef*, float> GetRatioForNextWeaponUnlock();

    /// After the record was reset: forgets the last reward and owns the base weapon again.
    void ResetToDefault();

private:
    void UnlockBaseWeapon();

    engine::Ref<MetaDef> metaDef_;
};

}  // namespace Tolvane
