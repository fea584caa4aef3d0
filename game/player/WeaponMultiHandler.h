#pragma once
// The character's weapons: its base weapon and any special weapons it carries, one of them selected
// (-1 selects the base weapon).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponSlot.h"

namespace Tolvane {

class AimHelper;

class WeaponMultiHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<WeaponHandler>> weaponHandlers;
    engine::Ref<AimHelper> aimHelper;

    std::vector<WeaponSlot> specialWeapons;
    WeaponSlot baseWeapon;
    /// Firing is allowed at all (set by the character).
    bool CanShoot = false;
    /// Raised after every weapon change.
    engine::Event<WeaponMultiHandler*> onWeaponChanged;

    template <class V>
    void Fields(V& v) {
        v("weaponHandlers", weaponHandlers);
        v("aimHelper", aimHelper);
    }

    std::int32_t selectedSpecialWeaponIndex() const { return selectedSpecialWeaponIndex_; }

    /// Base slot (weapon, -1); the given special weapons; the base weapon selected.
    void Setup(WeaponDef* base, std::vector<WeaponSlot> specials);
    /// An index at or past the end selects the base weapon (-1).
    void SelectWeapon(std::int32_t index, bool constraint);
    /// Adds ammunition to the slot holding `def` or appends a slot; selects it.
    void AddSpecialWeapon(WeaponDef* def, std::int32_t ammunitions);
    /// Selects the base weapon when `def` is it, else the slot holding it, else a new slot with 0 ammunition.
    void SelectOrAddSpecialWeapon(WeaponDef* def);
    /// Removes slot `index`, selects the base weapon and returns the slot; none for an invalid index.
    std::optional<WeaponSlot> DropSpecialWeapon(std::int32_t index);
    /// The slot at `index`, or null for an invalid index.
    const WeaponSlot* GetSpecialWeapon(std::int32_t index) const;
    const WeaponSlot& GetBaseWeapon() const { return baseWeapon; }
    bool HasSpecialWeaponSelected() const { return selectedSpecialWeaponIndex_ != -1; }
    const WeaponSlot& CurrentWeaponSlot() const;

private:
    std::int32_t selectedSpecialWeaponIndex_ = -1;
};

}  // namespace Tolvane
