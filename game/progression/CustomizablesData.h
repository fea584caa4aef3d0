#pragma once
// The saved state of the items that can be owned and chosen: per kind, the id of the chosen item and one
// entry per item ever looked up, in the order first looked up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

/// One item: its id (the definition's asset name) and whether the player owns it.
struct CustomizableDataBase {
    std::string id;
    bool unlocked = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("unlocked", unlocked);
    }
};

struct PlayerSkinData : CustomizableDataBase {};
struct PetData : CustomizableDataBase {};
struct SpecialAttackData : CustomizableDataBase {};
struct BuffData : CustomizableDataBase {};

struct WeaponData : CustomizableDataBase {
    /// Ammunition left in this special weapon.
    std::int32_t ammunitions = 0;

    template <class V>
    void Fields(V& v) {
        CustomizableDataBase::Fields(v);
        v("ammunitions", ammunitions);
    }
};

template <class TData>
struct CustomizablesDataBase {
    /// Id of the chosen item; empty when none was chosen.
    std::string currentId;
    std::vector<TData> customizablesList;

    template <class V>
    void Fields(V& v) {
        v("currentId", currentId);
        v("customizablesList", customizablesList);
    }
};

struct PlayerSkinsData : CustomizablesDataBase<PlayerSkinData> {};
struct PetsData : CustomizablesDataBase<PetData> {};
struct SpecialAttacksData : CustomizablesDataBase<SpecialAttackData> {};
/// Buffs have no chosen item; only their unlock states are used.
struct BuffsData : CustomizablesDataBase<BuffData> {};

struct WeaponsData : CustomizablesDataBase<WeaponData> {
    /// The special weapon slot selected at the last level end.
    std::int32_t selectedSpecialWeaponIndex = 0;
    /// The special weapon held at the last level end. Memory only: it is not written, so it is gone at the
    /// next launch while its ammunition and selection stay.
    engine::Ref<WeaponDef> special;

    template <class V>
    void Fields(V& v) {
        CustomizablesDataBase::Fields(v);
        v("selectedSpecialWeaponIndex", selectedSpecialWeaponIndex);
    }
};

}  // namespace Tolvane
