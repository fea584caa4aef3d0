/*
 * Keeps the weapon slots and spreads the selected one over the handlers. Setup, adding, dropping
 * and running dry all go through SelectWeapon, which stores the index, finds the slot's template
 * and has SetWeapon replace the copies, set fire and locking, and raise the change event. The
 * selected index refers to a position in the special list, so whatever removes a slot must also
 * select again. Handler entries may be null, and the loops skip them.
 */
#include "game/player/WeaponMultiHandler.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "game/player/AimHelper.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"

namespace Tolvane {

void WeaponMultiHandler::Setup(WeaponDef* base, std::vector<WeaponSlot> specials) {
    baseWeapon = {base, -1};
    specialWeapons = std::move(specials);
    SelectWeapon(-1, false);
}

void WeaponMultiHandler::SelectWeapon(std::int32_t index, bool constraint) {
    // Any index without a slot, past the end or below -1, selects the base weapon.
    if (index >= static_cast<std::int32_t>(specialWeapons.size()) || index < -1) index = -1;
    // Stored before the slot is looked up, because CurrentWeaponSlot reads this index.
    selectedSpecialWeaponIndex_ = index;
    const WeaponDef* def = CurrentWeaponSlot().weaponDef.get();
    // A slot without a definition passes null, which empties the handlers.
    SetWeapon(def ? def->template_.get() : nullptr, constraint);
}

void WeaponMultiHandler::SetWeapon(Weapon* weaponTemplate, bool constraint) {
    if (weaponTemplate) {
        if (AimHelper* helper = aimHelper.get()) helper->SetDef(weaponTemplate->aimDef);
    }
    for (std::size_t i = 0; i < weaponHandlers.size(); ++i) {
        WeaponHandler* handler = weaponHandlers[i].get();
        if (!handler) continue;
        // With maxWeapons 1 and two handlers, handler 0 gets a copy and handler 1 is emptied; 0 or
        // less arms them all. The position in the list counts, so a null entry still uses up its
        // place.
        const bool holds = weaponTemplate && (weaponTemplate->maxWeapons <= 0 ||
                                              static_cast<std::int64_t>(i) < weaponTemplate->maxWeapons);
        handler->SetWeapon(holds ? weaponTemplate : nullptr);
        // The copy was made just now and has not been given the current ratio, so it is handed
        // over again on each change.
        if (Weapon* copy = handler->weapon.get()) copy->DamagesRatio = damagesRatio_;
    }
    // Follows the loop because fire and locking act on the copies just made; the event comes last,
    // when the handlers are fully set.
    UpdateWeapons(CanShoot, constraint);
    onWeaponChanged.Invoke(this);
}

void WeaponMultiHandler::UpdateWeapons(bool shooting, std::optional<bool> constraint) {
    isShooting_ = shooting;
    for (const auto& ref : weaponHandlers) {
        WeaponHandler* handler = ref.get();
        if (!handler) continue;
        if (Weapon* w = handler->weapon.get()) w->SetShooting(shooting);
        // Tests whether a value was given, not whether it is true: an explicit false goes on to
        // free the weapons.
        if (!constraint) continue;
        if (*constraint) {
            handler->ConstraintCurrentDir();
        } else {
            handler->Unconstrain();
        }
    }
}

void WeaponMultiHandler::UpdateMove(const engine::Vector3& move) {
    for (const auto& ref : weaponHandlers) {
        WeaponHandler* handler = ref.get();
        if (WeaponAim* aim = handler ? handler->aim.get() : nullptr) aim->SetMoveDir(move);
    }
}

void WeaponMultiHandler::SetDamagesRatio(float ratio) {
    damagesRatio_ = ratio;
    for (const auto& ref : weaponHandlers) {
        WeaponHandler* handler = ref.get();
        if (Weapon* w = handler ? handler->weapon.get() : nullptr) w->DamagesRatio = ratio;
    }
}

void WeaponMultiHandler::UpdateAmmunitions() {
    WeaponSlot* slot = CurrentSlot();
    if (!slot || slot->HasUnlimitedAmmo()) return;
    std::int32_t shots = 0;
    for (const auto& ref : weaponHandlers) {
        WeaponHandler* handler = ref.get();
        if (Weapon* w = handler ? handler->weapon.get() : nullptr) shots += w->ResetShotsFiredLastFrame();
    }
    // Several handlers can fire in one frame, so the shots may exceed what is left: 2 rounds and 3
    // shots give 0, not -1.
    std::int32_t count = std::max(0, slot->ammunitions - shots);
    // A definition without a cap (maxAmmunitions -1) must not turn a counted slot into an unlimited one.
    const WeaponDef* def = slot->weaponDef.get();
    if (def && def->maxAmmunitions >= 0) count = std::min(def->maxAmmunitions, count);
    slot->ammunitions = count;
    if (count != 0) return;
    // With the refill feature on, the slot stays in the list at 0 rounds and only the selection
    // changes.
    if (!IsFeatureOn(ABFeatures::FEAT_WEAPONS_REFILL_RV)) DropSpecialWeapon(selectedSpecialWeaponIndex_);
    SelectWeapon(-1, false);
}

void WeaponMultiHandler::OrientToAverageWeaponsDir(engine::Transform* character) {
    if (!AverageWeaponsDir) return;
    handlerRotations_.clear();
    engine::Vector3 sum{0.f};
    float count = 0.f;
    for (const auto& ref : weaponHandlers) {
        const WeaponHandler* handler = ref.get();
        if (!handler) continue;
        const engine::Transform& t = *handler->transform();
        // World rotations are taken before the character turns, since turning it would carry along
        // handlers placed beneath it.
        handlerRotations_.push_back(t.rotation());
        const engine::Vector3 f = t.forward();
        // Height is left out, so a weapon pointing up or down does not tilt the character.
        // Forwards of (1, 0, 0) and (0, 0, 1) average to (0.5, 0, 0.5), halfway between them.
        sum += engine::Vector3(f.x, 0.f, f.z);
        count += 1.f;
    }
    // Opposed handlers average to nothing: the character then keeps its heading.
    if (!character || count == 0.f || glm::dot(sum, sum) < 1e-10f) return;
    character->SetForward(sum / count);
    std::size_t i = 0;
    for (const auto& ref : weaponHandlers) {
        // Skips null handlers just as the sampling loop did, which keeps `i` in step with the
        // stored rotations.
        if (WeaponHandler* handler = ref.get()) handler->transform()->SetRotation(handlerRotations_[i++]);
    }
}

void WeaponMultiHandler::AddSpecialWeapon(WeaponDef* def, std::int32_t ammunitions) {
    for (std::size_t i = 0; i < specialWeapons.size(); ++i) {
        // Matching by definition tops up the existing slot: 10 rounds plus 20 give 30. The cap is
        // not applied here but in UpdateAmmunitions, while the slot is selected.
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
    // The base weapon is checked first, so asking for it does not add a special slot for it.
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
    // Copied before the erase, which destroys the element. Later slots move down by one: dropping
    // index 1 of three puts the third at index 1, so an index kept elsewhere may then mean another
    // weapon.
    WeaponSlot slot = specialWeapons[static_cast<std::size_t>(index)];
    specialWeapons.erase(specialWeapons.begin() + index);
    SelectWeapon(-1, false);
    return slot;
}

const WeaponSlot* WeaponMultiHandler::GetSpecialWeapon(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(specialWeapons.size())) return nullptr;
    // Points into the list, so it holds only until slots are added or removed.
    return &specialWeapons[static_cast<std::size_t>(index)];
}

const WeaponSlot& WeaponMultiHandler::CurrentWeaponSlot() const {
    const WeaponSlot* s = GetSpecialWeapon(selectedSpecialWeaponIndex_);
    return s ? *s : baseWeapon;
}

// The writable counterpart of CurrentWeaponSlot, with the same fallback to the base slot. The
// pointer must not be used after a slot is added or dropped, which is why UpdateAmmunitions writes
// the count before dropping.
WeaponSlot* WeaponMultiHandler::CurrentSlot() {
    const std::int32_t i = selectedSpecialWeaponIndex_;
    return i >= 0 && i < static_cast<std::int32_t>(specialWeapons.size())
               ? &specialWeapons[static_cast<std::size_t>(i)]
               : &baseWeapon;
}

bool WeaponMultiHandler::AnyWeaponHasTarget() const {
    for (const auto& ref : weaponHandlers) {
        const WeaponHandler* handler = ref.get();
        if (const WeaponAim* aim = handler ? handler->aim.get() : nullptr; aim && aim->HasTarget())
            return true;
    }
    return false;
}

}  // namespace Tolvane
