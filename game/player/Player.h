#pragma once
// The character the user steers, and the posed model of the character screens. It ties its body, weapons,
// special attack, buffs, pickup catcher, death and level end together:
//   - while the finger is on the screen it runs in the stick's direction and its weapons may fire;
//   - when the finger lifts it stops, its weapons stop and lock to the arms, and the special wave is
//     released with whatever charge it has; when the wave is done the weapons aim and fire again, without
//     a new touch. Input during a wave is ignored except for stopping.
//   - after every frame's updates, while alive and not won, it counts the ammunition and turns towards
//     the average direction of its weapons (not while the wave runs).
// The invisible look swaps the body renderer's material for an alpha-blended copy with opacity
// `invisibleAlpha`, made on first use.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/IInputsListener.h"
#include "game/powers/IBuffListener.h"
#include "game/progression/WeaponSlot.h"

namespace engine {
class AnimatorController;
class Material;
class Renderer;
}  // namespace engine
namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class BodyCharacterController;
class BuffsHandler;
class DeathHandler;
class PickupCatcher;
class SpecialAttackHandler;
class SpecialWave;
class WeaponMultiHandler;
class WinHandler;
struct PendingBuffData;

class Player final : public CoreBehaviour, public IInputsListener, public IBuffListener {
public:
    engine::Ref<BodyCharacterController> bodyCharacterController;
    engine::Ref<WeaponMultiHandler> weaponMultiHandler;
    engine::Ref<SpecialAttackHandler> specialAttackController;
    /// Not used by the character's own logic.
    engine::Ref<SpecialWave> killWave;
    engine::Ref<WinHandler> winHandler;
    engine::Ref<DeathHandler> deathHandler;
    engine::Ref<BuffsHandler> buffsHandler;
    engine::Ref<PickupCatcher> pickupCatcher;
    engine::Ref<Pelk::Toolkit::FX> buffSpeedFx;
    engine::Ref<Pelk::Toolkit::FX> buffDamagesFx;
    engine::Ref<Pelk::Toolkit::FX> buffInvincibleFx;
    engine::Ref<Pelk::Toolkit::FX> buffLootFx;
    /// The body renderer whose material is swapped while invisible.
    engine::Ref<engine::Renderer> mainRenderer;
    float invisibleAlpha = 0.5f;
    /// Optional: the controller the camera runs instead of its own while it follows this character.
    engine::Ref<engine::AnimatorController> overrideCameraAnimationController;

    /// Name of the menu pose when used as a preview; empty in play.
    std::string PreviewType;
    bool isWin = false;
    /// The velocity last requested from input; zero when not moving.
    engine::Vector3 LastMoveSpeed{0.f};
    /// Set by the speed buff.
    float SpeedRatio = 1.f;
    /// False while the invisibility buff runs: enemies ignore the character.
    bool VisibleForEnemies = true;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("bodyCharacterController", bodyCharacterController);
        v("weaponMultiHandler", weaponMultiHandler);
        v("specialAttackController", specialAttackController);
        v("killWave", killWave);
        v("winHandler", winHandler);
        v("deathHandler", deathHandler);
        v("buffsHandler", buffsHandler);
        v("pickupCatcher", pickupCatcher);
        v("buffSpeedFx", buffSpeedFx);
        v("buffDamagesFx", buffDamagesFx);
        v("buffInvincibleFx", buffInvincibleFx);
        v("buffLootFx", buffLootFx);
        v("mainRenderer", mainRenderer);
        v("invisibleAlpha", invisibleAlpha);
        v("overrideCameraAnimationController", overrideCameraAnimationController);
    }

    void Setup(WeaponDef* baseWeapon, std::vector<WeaponSlot> specialWeapons,
               std::shared_ptr<PendingBuffData> pendingBuff);
    /// A still menu model: body off, weapons locked and silent, wave hidden.
    void SetForPreview(const std::string& type);
    /// Play starts: weapons may fire and aim, the special attack charges, buffs count down.
    void Go();
    /// Go has run: the level is being played (until then the character and its pet stand still).
    bool Started() const { return started_; }
    /// Back to life after a death: releases the respawn wave and revives with protection.
    void Respawn();
    /// The level is won (called by the core controller).
    void OnWin();

    void InputDown() override;
    void InputMove(const engine::Vector3& moveDir, float ratio) override;
    void InputUp() override;
    void InputCancel() override;

    void StartBuff(BuffDef* buff) override;
    void StopBuff(BuffDef* buff) override;
    void SetInvisible();
    void SetVisible();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool WaveAttacking() const;
    void Stop();
    void OnDie();
    void OnReachEnd();
    void OnSpecialDone();

    // The body's material, remembered on first use (the asset, or a copy of the renderer's own material),
    // and its see-through copy. Copies of a live character share them.
    bool started_ = false;
    bool rememberedDefault_ = false;
    engine::Ref<engine::Material> defaultMat_;
    std::shared_ptr<engine::Material> defaultOwnMat_;
    std::shared_ptr<engine::Material> invisibleMat_;
};

}  // namespace Tolvane
