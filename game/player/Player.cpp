#include "game/player/Player.h"

#include "game/flow/CoreDef.h"
#include "game/player/DeathHandler.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/BuffsHandler.h"

namespace Tolvane {

void Player::Setup(WeaponDef* baseWeapon, std::vector<WeaponSlot> specialWeapons,
                   std::shared_ptr<PendingBuffData> pendingBuff) {
    if (auto* w = weaponMultiHandler.get()) w->Setup(baseWeapon, std::move(specialWeapons));
    if (auto* b = buffsHandler.get()) b->Setup(std::move(pendingBuff));
}

void Player::Go() {
    if (auto* w = weaponMultiHandler.get()) w->CanShoot = true;
    if (auto* s = specialAttackController.get()) s->started = true;
    if (auto* b = buffsHandler.get()) b->Go();
}

void Player::Respawn() {
    if (auto* s = specialAttackController.get()) s->Attack(CoreDef() ? CoreDef()->respawnWaveRatio : 0.f);
    if (auto* d = deathHandler.get()) d->Revive();
    if (auto* w = weaponMultiHandler.get()) w->CanShoot = true;
}

}  // namespace Tolvane
