/*
 * Decides when a weapon fires and where its shot goes: UpdateShoot checks the conditions and calls
 * Shoot, which launches and counts, and ResetShotsFiredLastFrame hands the count over.
 */
#include "game/player/Weapon.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/ProjectileLauncher.h"
#include "game/player/WeaponAim.h"

namespace Tolvane {

namespace {
constexpr float kAheadDistance = 10.f;
}

void Weapon::SetAim(WeaponAim* weaponAim) {
    aim = weaponAim;
    if (weaponAim) weaponAim->SetAimDef(aimDef);
}

std::int32_t Weapon::ResetShotsFiredLastFrame() {
    const std::int32_t shots = ShotsFiredLastFrame;
    ShotsFiredLastFrame = 0;
    return shots;
}

void Weapon::Shoot() {
    // Stamped even without a launcher, and the shot is counted too, so the firing rhythm does not
    // depend on one.
    LastShotTime = engine::Time::time();
    ProjectileLauncher* launcher = projectileLauncher.get();
    if (launcher) {
        const WeaponAim* weaponAim = aim.get();
        const engine::Transform& from = *launcher->transform();
        const engine::Vector3 target = aimDef.perfectTarget && weaponAim
                                           ? weaponAim->GetTarget()
                                           : from.position() + from.forward() * kAheadDistance;
        launcher->LaunchProjectile(target, DamagesRatio);
    }
    ++ShotsFiredLastFrame;
}

void Weapon::UpdateShoot() {
    const WeaponAim* weaponAim = aim.get();
    if (!shooting || fireRate <= 0.f || !weaponAim || !weaponAim->HasTarget()) return;
    // A delay of 0.3 at rate 2 means 0.15 s between shots. LastShotTime starts at -FLT_MAX, so the
    // first shot is due immediately.
    if (engine::Time::time() - LastShotTime >= autoShootDelay / fireRate) Shoot();
}

}  // namespace Tolvane
