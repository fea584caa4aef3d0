#include "game/player/WeaponMultiHandler.h"

namespace Tolvane {

void WeaponMultiHandler::Setup(WeaponDef* base, std::vector<WeaponSlot> specials) {
    baseWeapon = {base, -1};
    specialWeapons = std::move(specials);
    SelectWeapon(-1, false);
}

void WeaponMultiHandler::SelectWeapon(std::int32_t index, bool /*constraint*/) {
    if (index >= static_cast<std::int32_t>(specialWeapons.size())) index = -1;
    selectedSpecialWeaponIndex_ = index;
    onWeaponChanged.Invoke(this);
}

void WeaponMultiHandler::AddSpecialWeapon(WeaponDef* def, std::int32_t ammunitions) {
    for (std::size_t i = 0; i < specialWeapons.size(); ++i) {
        if (specialWeapons[i].weaponDef.get() == def) {
            specialWeapons[i].ammunitions += ammunitions;
            SelectWeapon(static_cast<std::int32_t>(i), false);
            return;
        }
    }
    specialWeapons.push_back({def, ammunitions});
    SelectWeapon(static_cast<std::int32_t>(specialWeapons.size() - 1), false);
}

void WeaponMultiHandler::SelectOrAddSpecialWeapon(WeaponDef* def) {
    if (baseWeapon.weaponDef.get() == def) {
        SelectWeapon(-1, false);
        return;
    }
    for (std::size_t i = 0; i < specialWeapons.size(); ++i) {
        if (specialWeapons[i].weaponDef.get() == def) {
            SelectWeapon(static_cast<std::int32_t>(i), false);
            return;
        }
    }
    specialWeapons.push_back({def, 0});
    SelectWeapon(static_cast<std::int32_t>(specialWeapons.size() - 1), false);
}

std::optional<WeaponSlot> WeaponMultiHandler::DropSpecialWeapon(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(specialWeapons.size())) return std::nullopt;
    WeaponSlot slot = specialWeapons[static_cast<std::size_t>(index)];
    specialWeapons.erase(specialWeapons.begin() + index);
    SelectWeapon(-1, false);
    return slot;
}

const WeaponSlot* WeaponMultiHandler::GetSpecialWeapon(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(specialWeapons.size())) return nullptr;
    return &specialWeapons[static_cast<std::size_t>(index)];
}

const WeaponSlot& WeaponMultiHandler::CurrentWeaponSlot() const {
    const WeaponSlot* s = GetSpecialWeapon(selectedSpecialWeaponIndex_);
    return s ? *s : baseWeapon;
}

}  // namespace Tolvane
