/*
 * Routes input, game-state calls and events to the character's component handlers, each of which
 * is optional and checked before use. Awake subscribes to death, level end and wave completion;
 * Setup and Go then prepare and start play, and the input methods drive movement, weapons and the
 * wave. The weapons' CanShoot flag is the lasting permission to fire: Go and Respawn grant it,
 * OnDie withdraws it, and InputDown and OnSpecialDone consult it before switching the weapons on.
 */
#include "game/player/Player.h"

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/DeathHandler.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/progression/BuffDef.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

namespace {

// Stick ratios at or below this count as no movement.
constexpr float kMinMoveRatio = 0.01f;
constexpr float kMinDirectionLength = 0.00001f;
constexpr float kRespawnDamagesMult = 1000.f;

void Play(Pelk::Toolkit::FX* fx) {
    if (fx) fx->PlayInternal();
}

void StopFx(Pelk::Toolkit::FX* fx) {
    if (fx) fx->StopParticles();
}

}  // namespace

void Player::Awake() {
    // The event listeners capture this reference and test it before each call, rather than holding
    // a bare pointer to the player.
    engine::Ref<Player> self = this;
    if (DeathHandler* death = deathHandler.get()) {
        death->onDie.AddListener([self] {
            if (self) self->OnDie();
        });
    }
    if (WinHandler* win = winHandler.get()) {
        win->onReachEnd.AddListener([self] {
            if (self) self->OnReachEnd();
        });
    }
    if (SpecialWave* wave = specialAttackController ? specialAttackController->specialWave.get() : nullptr) {
        wave->onDone.AddListener([self] {
            if (self) self->OnSpecialDone();
        });
    }
    if (BuffsHandler* buffs = buffsHandler.get()) buffs->RegisterListener(this);
    // The invincibility effect's object stays inactive until its buff starts; StartBuff and
    // StopBuff switch it.
    if (Pelk::Toolkit::FX* fx = buffInvincibleFx.get()) fx->gameObject()->SetActive(false);
}

void Player::OnDestroy() {
    // The buffs handler was given a plain pointer in Awake, so it has to be withdrawn before the
    // player goes away.
    if (BuffsHandler* buffs = buffsHandler.get()) buffs->UnRegisterListener(this);
}

void Player::Setup(WeaponDef* baseWeapon, std::vector<WeaponSlot> specialWeapons,
                   std::shared_ptr<PendingBuffData> pendingBuff) {
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->Setup(baseWeapon, std::move(specialWeapons));
    if (BuffsHandler* b = buffsHandler.get()) b->Setup(std::move(pendingBuff));
}

void Player::SetForPreview(const std::string& type) {
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) {
        w->AverageWeaponsDir = false;
        w->UpdateWeapons(false, true);
    }
    if (BodyCharacterController* body = bodyCharacterController.get()) body->SetActive(false);
    if (SpecialAttackHandler* s = specialAttackController.get()) s->SetVisible(false);
    PreviewType = type;
}

void Player::Go() {
    started_ = true;
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) {
        w->CanShoot = true;
        w->UpdateWeapons(true, false);
    }
    if (SpecialAttackHandler* s = specialAttackController.get()) s->Go();
    if (BuffsHandler* b = buffsHandler.get()) b->Go();
}

void Player::Respawn() {
    const class CoreDef* core = CoreDef();
    if (SpecialAttackHandler* s = specialAttackController.get()) {
        // Without a core definition the respawn wave is still requested, with ratio 0 and no
        // attack definition.
        s->Attack(core ? core->respawnWaveRatio : 0.f, kRespawnDamagesMult,
                  core ? core->respawnAttack.get() : nullptr);
    }
    if (DeathHandler* d = deathHandler.get()) d->Revive();
    if (BodyCharacterController* body = bodyCharacterController.get()) body->SetActive(true);
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) {
        // Firing is permitted again, but the weapons stay off for now: the next InputDown outside
        // a wave, or the end of a wave, passes this flag on and switches them on.
        w->CanShoot = true;
        w->UpdateWeapons(false);
    }
    if (SpecialAttackHandler* s = specialAttackController.get()) s->SetVisible(true);
}

void Player::OnWin() {
    if (BodyCharacterController* body = bodyCharacterController.get()) body->SetActive(false);
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->UpdateWeapons(false, true);
    if (SpecialAttackHandler* s = specialAttackController.get()) s->SetVisible(false);
    if (DeathHandler* d = deathHandler.get()) d->SetGodMode(true);
    if (BuffsHandler* b = buffsHandler.get()) b->SetUpdateTimes(false);
    // Makes LateUpdate skip ammunition and turning from now on; nothing in this class sets it
    // back.
    isWin = true;
}

bool Player::WaveAttacking() const {
    const SpecialAttackHandler* s = specialAttackController.get();
    const SpecialWave* wave = s ? s->specialWave.get() : nullptr;
    // A missing handler or wave counts as not attacking, so touches still work on a character
    // without one.
    return wave && wave->Attacking();
}

// InputCancel arrives on every idle frame, so this must stay cheap and harmless to repeat.
void Player::Stop() {
    if (BodyCharacterController* body = bodyCharacterController.get())
        body->requestVelocity = engine::Vec3::zero;
    LastMoveSpeed = engine::Vec3::zero;
}

void Player::InputDown() {
    if (WaveAttacking()) return;
    // Passes the permission instead of true, so a touch after death does not start the weapons.
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->UpdateWeapons(w->CanShoot);
}

void Player::InputMove(const engine::Vector3& moveDir, float ratio) {
    if (ratio <= kMinMoveRatio) {
        LastMoveSpeed = engine::Vec3::zero;
        return;
    }
    const float len = glm::length(moveDir);
    // moveDir already has the length of the ratio, so it is normalised here; otherwise the
    // deflection would count twice, once in the vector and once through the speed curve.
    const engine::Vector3 dir = len > kMinDirectionLength ? moveDir / len : engine::Vec3::zero;
    const class CoreDef* core = CoreDef();
    const float speed =
        core ? core->player.maxMoveSpeed * SpeedRatio * core->player.moveSpeedCurve.Evaluate(ratio) : 0.f;
    // Screen up becomes world z. A moveDir of (0.3, 0.4) with ratio 0.5 has direction (0.6, 0.8),
    // so a speed of 5 gives the velocity (3, 0, 4).
    const engine::Vector3 velocity{dir.x * speed, 0.f, dir.y * speed};
    LastMoveSpeed = velocity;
    if (BodyCharacterController* body = bodyCharacterController.get()) body->requestVelocity = velocity;
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->UpdateMove(velocity);
}

void Player::InputUp() {
    if (!WaveAttacking()) {
        // The weapons lock before the wave goes out: a wave that is done at once frees them again.
        if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->UpdateWeapons(false, true);
        if (SpecialAttackHandler* s = specialAttackController.get()) s->TryAttack();
    }
    // Runs even when a wave was already under way, so lifting the finger stops the character in
    // either case.
    Stop();
}

void Player::InputCancel() { Stop(); }

void Player::LateUpdate() {
    const DeathHandler* death = deathHandler.get();
    // A character without a death handler counts as alive.
    if ((death && death->Dead()) || isWin) return;
    WeaponMultiHandler* w = weaponMultiHandler.get();
    if (!w) return;
    w->UpdateAmmunitions();
    w->OrientToAverageWeaponsDir(WaveAttacking() ? nullptr : transform());
}

void Player::OnSpecialDone() {
    // Uses CanShoot because a wave can finish after the character has died; the weapons then stay
    // off.
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->UpdateWeapons(w->CanShoot, false);
}

void Player::OnDie() {
    if (BodyCharacterController* body = bodyCharacterController.get()) body->SetActive(false);
    if (WeaponMultiHandler* w = weaponMultiHandler.get()) {
        // Cleared before the weapons are updated and kept until Respawn, so that a wave ending in
        // the meantime cannot switch them back on.
        w->CanShoot = false;
        w->UpdateWeapons(false, true);
    }
    if (SpecialAttackHandler* s = specialAttackController.get()) s->SetVisible(false);
    if (BuffsHandler* b = buffsHandler.get()) b->SetUpdateTimes(false);
}

void Player::OnReachEnd() {
    // Prevents death from the moment the end is reached, without waiting for OnWin, which sets the
    // same protection.
    if (DeathHandler* d = deathHandler.get()) d->SetGodMode(true);
}

void Player::StartBuff(BuffDef* buff) {
    if (!buff) return;
    switch (buff->type) {
        case BuffType::BUFF_PLAYER_SPEED:
            // Buff values replace the ratio instead of multiplying it: a buff of 2 started over
            // one of 1.5 gives 2, not 3.
            SpeedRatio = buff->value;
            Play(buffSpeedFx.get());
            break;
        case BuffType::BUFF_DAMAGES:
            // The wave and the weapons keep separate damage ratios, so both have to be set here
            // and reset in StopBuff.
            if (SpecialAttackHandler* s = specialAttackController.get()) s->DamagesRatio = buff->value;
            if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->SetDamagesRatio(buff->value);
            Play(buffDamagesFx.get());
            break;
        // Only the effect is handled here; this method changes no loot value.
        case BuffType::BUFF_LOOT_CHANCES: Play(buffLootFx.get()); break;
        case BuffType::BUFF_INVINCIBLE:
            if (DeathHandler* d = deathHandler.get()) d->SetGodMode(true);
            if (Pelk::Toolkit::FX* fx = buffInvincibleFx.get()) {
                // Awake left the object inactive, so it is activated before its effect is played.
                fx->gameObject()->SetActive(true);
                fx->PlayInternal();
            }
            break;
        case BuffType::BUFF_INVISIBLE:
            VisibleForEnemies = false;
            SetInvisible();
            break;
        case BuffType::BUFF_PET_RAGE: break;
    }
}

// Mirrors StartBuff case by case and must be kept in step with it. Ratios return to 1, not to the
// value they had before the buff.
void Player::StopBuff(BuffDef* buff) {
    if (!buff) return;
    switch (buff->type) {
        case BuffType::BUFF_PLAYER_SPEED:
            SpeedRatio = 1.f;
            StopFx(buffSpeedFx.get());
            break;
        case BuffType::BUFF_DAMAGES:
            if (SpecialAttackHandler* s = specialAttackController.get()) s->DamagesRatio = 1.f;
            if (WeaponMultiHandler* w = weaponMultiHandler.get()) w->SetDamagesRatio(1.f);
            StopFx(buffDamagesFx.get());
            break;
        case BuffType::BUFF_LOOT_CHANCES: StopFx(buffLootFx.get()); break;
        case BuffType::BUFF_INVINCIBLE:
            if (DeathHandler* d = deathHandler.get()) d->SetGodMode(false);
            if (Pelk::Toolkit::FX* fx = buffInvincibleFx.get()) {
                fx->StopParticles();
                fx->gameObject()->SetActive(false);
            }
            break;
        case BuffType::BUFF_INVISIBLE:
            VisibleForEnemies = true;
            SetVisible();
            break;
        case BuffType::BUFF_PET_RAGE: break;
    }
}

void Player::SetInvisible() {
    engine::Renderer* r = mainRenderer.get();
    if (!r) return;
    // The original look is recorded and the copy built only on the first call; later calls just
    // swap the finished copy in.
    if (!invisibleMat_) {
        engine::Material* current = r->sharedMaterial();
        // A separate flag is needed because the recorded material may itself be null, which would
        // otherwise look like nothing recorded.
        rememberedDefault_ = true;
        if (r->hasOwnMaterial()) {
            // A filled defaultOwnMat_ also tells SetVisible which of the two ways to restore the
            // renderer.
            defaultOwnMat_ = std::make_shared<engine::Material>(*current);
        } else {
            defaultMat_ = current;
        }
        invisibleMat_ =
            current ? std::make_shared<engine::Material>(*current) : std::make_shared<engine::Material>();
        // All edits below go to the copy, so other objects that use the same material keep their
        // look. Keywords, render queue and blend mode together describe one transparent setup and
        // should be changed together.
        engine::Material& m = *invisibleMat_;
        m.SetFloat("_Mode", 2.f);
        m.SetInt("_SrcBlend", 5);
        m.SetInt("_DstBlend", 10);
        m.SetInt("_ZWrite", 0);
        m.DisableKeyword("_ALPHATEST_ON");
        m.EnableKeyword("_ALPHABLEND_ON");
        m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
        m.renderQueue = engine::Material::kTransparentQueue;
        m.blendMode = engine::BlendMode::Alpha;
        // Only the opacity changes, the colour stays as copied. The value is read once, so
        // changing invisibleAlpha after the first use has no effect on this material.
        m.color.a = invisibleAlpha;
        m.Touch();
    }
    r->SetSharedMaterial(invisibleMat_.get());
}

void Player::SetVisible() {
    engine::Renderer* r = mainRenderer.get();
    // Until SetInvisible has recorded a material there is nothing to restore, and the renderer is
    // left alone.
    if (!r || !rememberedDefault_) return;
    if (defaultOwnMat_) {
        r->SetMaterial(*defaultOwnMat_);
    } else {
        // Puts back the recorded shared material itself rather than a copy, so the renderer shares
        // it with its other users again.
        r->SetSharedMaterial(defaultMat_.get());
    }
}

}  // namespace Tolvane
