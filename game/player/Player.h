#pragma once
// The character the user steers: ties its weapons, special attack, buffs, pickup catcher, death and
// level end together.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"
#include "game/player/IInputsListener.h"
#include "game/player/WeaponSlot.h"

namespace Tolvane {

class BuffsHandler;
class DeathHandler;
class PickupCatcher;
class SpecialAttackHandler;
class WeaponMultiHandler;
class WinHandler;
struct PendingBuffData;

class Player : public CoreBehaviour, public IInputsListener {
public:
    engine::Ref<WeaponMultiHandler> weaponMultiHandler;
    engine::Ref<SpecialAttackHandler> specialAttackController;
    engine::Ref<WinHandler> winHandler;
    engine::Ref<DeathHandler> deathHandler;
    engine::Ref<BuffsHandler> buffsHandler;
    engine::Ref<PickupCatcher> pickupCatcher;

    bool isWin = false;
    /// False while the invisibility buff runs: enemies ignore the character.
    bool VisibleForEnemies = true;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("weaponMultiHandler", weaponMultiHandler);
        v("specialAttackController", specialAttackController);
        v("winHandler", winHandler);
        v("deathHandler", deathHandler);
        v("buffsHandler", buffsHandler);
        v("pickupCatcher", pickupCatcher);
    }

    void Setup(WeaponDef* baseWeapon, std::vector<WeaponSlot> specialWeapons,
               std::shared_ptr<PendingBuffData> pendingBuff);
    /// Play starts: weapons may fire and its special-attack gauge charges.
    void Go();
    /// Back to life after a death: releases the respawn wave and revives.
    void Respawn();
    void OnWin() { isWin = true; }

    void InputDown() override {}
    void InputMove(const engine::Vector3& /*moveDir*/, float /*ratio*/) override {}
    void InputUp() override {}
    void InputCancel() override {}
};

}  // namespace Tolvane
