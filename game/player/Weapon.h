#pragma once
// A weapon copy held by one hand of the character. It fires on its own, at most once per frame, while its
// fire switch is on, its rate is above 0, its aim has a target and `autoShootDelay` / `fireRate` seconds
// have passed since its last shot; each shot goes through its projectile launcher. Shots are counted
// until the weapon handlers collect them for the ammunition.
#include <cfloat>
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/AimDef.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class ProjectileLauncher;
class WeaponAim;

class Weapon final : public CoreBehaviour {
public:
    /// Seconds between two shots at fire rate 1.
    float autoShootDelay = 0.3f;
    engine::Ref<ProjectileLauncher> projectileLauncher;
    /// Shown inside a weapon box that carries this weapon.
    engine::Ref<engine::GameObject> weaponBoxFlavourTemplate;
    AimDef aimDef;
    /// The aim of the handler holding this copy.
    engine::Ref<WeaponAim> aim;
    std::int32_t ShotsFiredLastFrame = 0;
    float LastShotTime = -FLT_MAX;
    float DamagesRatio = 1.f;
    bool shooting = false;
    /// Rate multiplier (only the debug menu changes it).
    float fireRate = 1.f;
    /// How many of the character's handlers hold this weapon kind; 0 or less means all.
    std::int32_t maxWeapons = 2;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("autoShootDelay", autoShootDelay);
        v("projectileLauncher", projectileLauncher);
        v("weaponBoxFlavourTemplate", weaponBoxFlavourTemplate);
        v("aimDef", aimDef);
        v("fireRate", fireRate);
        v("maxWeapons", maxWeapons);
    }

    /// Stores the aim and gives it this weapon's aim settings.
    void SetAim(WeaponAim* weaponAim);
    void SetFireRate(float rate) { fireRate = rate; }
    void SetShooting(bool on) { shooting = on; }
    /// The shots counted since the last call; the count restarts at 0.
    std::int32_t ResetShotsFiredLastFrame();
    /// Fires once now: at the aim's target with a precise weapon, else 10 units straight ahead.
    void Shoot();
    /// Fires when due (see above); called by the handler once per frame.
    void UpdateShoot();
};

}  // namespace Tolvane
