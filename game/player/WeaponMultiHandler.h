#pragma once
// The character's arsenal: one base weapon with unlimited ammunition and a list of special weapons with
// counted ammunition, one of them selected (-1 selects the base weapon). It gives every weapon handler a
// copy of the selected kind (the first `maxWeapons` handlers), switches firing and arm locking for all of
// them, counts the shots against the selected slot and falls back to the base weapon when it runs dry.
// A slot that runs dry is removed unless the refill feature keeps it for a refill offered elsewhere.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/player/WeaponHandler.h"
#include "game/progression/WeaponSlot.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class AimHelper;
class Weapon;

class WeaponMultiHandler final : public engine::Behaviour {
public:
    std::vector<engine::Ref<WeaponHandler>> weaponHandlers;
    engine::Ref<AimHelper> aimHelper;

    std::vector<WeaponSlot> specialWeapons;
    WeaponSlot baseWeapon;
    /// Turn the character towards the average direction of its weapons each frame.
    bool AverageWeaponsDir = true;
    /// Firing is allowed at all (set by the character).
    bool CanShoot = false;
    /// Raised after every weapon change.
    engine::Event<WeaponMultiHandler*> onWeaponChanged;

    template <class V>
    void Fields(V& v) {
        v("weaponHandlers", weaponHandlers);
        v("aimHelper", aimHelper);
        v("AverageWeaponsDir", AverageWeaponsDir);
    }

    std::int32_t selectedSpecialWeaponIndex() const { return selectedSpecialWeaponIndex_; }
    /// The last fire switch given.
    bool IsShooting() const { return isShooting_; }
    float DamagesRatio() const { return damagesRatio_; }
    /// Stores the ratio and gives it to every held weapon.
    void SetDamagesRatio(float ratio);

    /// Base slot (weapon, -1); the given special weapons; the base weapon selected.
    void Setup(WeaponDef* base, std::vector<WeaponSlot> specials);
    /// An index at or past the end selects the base weapon (-1). `constraint` locks the new copies.
    void SelectWeapon(std::int32_t index, bool constraint);
    void SwitchToBaseWeapon() { SelectWeapon(-1, false); }
    void SwitchToSpecialWeapon(std::int32_t index) { SelectWeapon(index, false); }
    /// Gives the handlers copies of `weaponTemplate` (see the class comment), then the fire switch
    /// CanShoot, then raises onWeaponChanged.
    void SetWeapon(Weapon* weaponTemplate, bool constraint);
    /// Fire switch of every held weapon; with `constraint`, true locks every weapon to its arm (aiming
    /// off) and false frees it (aiming on); without it the locking stays as it is.
    void UpdateWeapons(bool shooting, std::optional<bool> constraint = std::nullopt);
    /// Hands the character's velocity to every handler's aim.
    void UpdateMove(const engine::Vector3& move);
    /// Counts the shots of the frame against the selected slot (unlimited slots are left alone); an empty
    /// slot selects the base weapon. Called after every frame's updates.
    void UpdateAmmunitions();
    /// Turns `character` to face the average horizontal direction of the handlers, keeping the handlers'
    /// world rotations. With no character only the directions are sampled.
    void OrientToAverageWeaponsDir(engine::Transform* character);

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
    bool AnyWeaponHasTarget() const;

private:
    WeaponSlot* CurrentSlot();

    std::int32_t selectedSpecialWeaponIndex_ = -1;
    bool isShooting_ = false;
    float damagesRatio_ = 1.f;
    std::vector<engine::Quaternion> handlerRotations_;
};

}  // namespace Tolvane
