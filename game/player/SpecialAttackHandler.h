#pragma once
// The character's special attack: the gauge, the definition in use and the release of its wave.
//
// The gauge (CurrentPoints, 0 to the definition's pointsMax) is idle until play starts (Go), then charges
// with pointsPerSec every frame and pointsPerKillHp per initial hit point of every enemy killed in the
// level; it holds still while a wave runs and is emptied by every release. ReadyRatio is its fill (1 with
// ForceAtMax). Lifting the finger releases the attack in use at whatever charge the gauge holds, so even
// an empty gauge releases the smallest wave. The aim circle follows the gauge every frame.
//
// After a wave of another definition (the respawn wave) the wave goes back to the attack in use, aim
// circle included, once it is done.
//
// The character glows with the gauge. A soft additive halo on the ground round its feet (a RingRenderer
// this handler adds to its object when it wakes, kept on the playable ground) reaches `chargeGlowRadius` x
// the charge, and the Player's main renderer (on this object) takes a highlight of twice
// `chargeGlowColor` by up to `chargeGlowAmount`. Both take the glow's strength: the charge, and once the
// gauge is full a pulse between 70 % and 100 % twice a second. The glow is off while the wave is hidden
// (death, victory).
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RingRenderer.h"
#include "game/core/CoreBehaviour.h"
#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

class AI;
class Player;
class SpecialWave;

class SpecialAttackHandler final : public CoreBehaviour {
public:
    engine::Ref<SpecialWave> specialWave;
    /// Raised with the charge ratio when a wave is released.
    engine::Event<float> onSpecialAttack;
    /// The gauge charges over time only once play has started.
    bool started = false;
    /// Debug and tutorial switch: the charge ratio is 1.
    bool ForceAtMax = false;
    /// Set by the damage buff.
    float DamagesRatio = 1.f;
    engine::Color chargeGlowColor{1.f, 0.86f, 0.45f, 0.85f};
    /// Reach of the halo with a full gauge, world units.
    float chargeGlowRadius = 1.4f;
    /// Highlight of the main renderer with a full gauge.
    float chargeGlowAmount = 0.35f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("specialWave", specialWave);
        v("chargeGlowColor", chargeGlowColor);
        v("chargeGlowRadius", chargeGlowRadius, engine::Range{0, 100});
        v("chargeGlowAmount", chargeGlowAmount, engine::Range{0, 1});
    }

    /// The attack in use (the player's selection, or the end-zone attack).
    SpecialAttackDef* mainAttackDef() const { return mainAttackDef_.get(); }
    /// The definition of the wave last released.
    SpecialAttackDef* currentAttackDef() const { return currentAttackDef_.get(); }
    /// The attack in use from now on, handed to the wave.
    void SetAttackDef(SpecialAttackDef* def);
    void Go() { started = true; }
    float CurrentPoints() const { return currentPoints_; }
    /// 1 with ForceAtMax; 0 without an attack in use; else CurrentPoints / pointsMax.
    float ReadyRatio() const;
    /// Adds to the gauge, within [0, pointsMax]; ignored while a wave runs or without an attack in use.
    void AddPoints(float points);
    /// Releases the attack in use with the current charge.
    void TryAttack();
    /// Releases a wave of `def` with `ratio` charge and `damageMult`, raises onSpecialAttack, then
    /// empties the gauge.
    void Attack(float ratio, float damageMult, SpecialAttackDef* def);
    /// A kill made by anyone in the level.
    void OnKill(AI* ai);
    void SetVisible(bool visible);
    /// The glow's strength, 0 to 1, for a gauge at `ratio` at game time `time` (see above).
    static float ChargeGlow(float ratio, float time);
    /// The halo round the character's feet (null before the handler wakes).
    engine::RingRenderer* chargeHalo() const { return halo_.get(); }

    void Awake() override;
    void Update() override;

private:
    bool WaveAttacking() const;
    void UpdateChargeGlow();

    engine::Ref<SpecialAttackDef> mainAttackDef_;
    engine::Ref<SpecialAttackDef> currentAttackDef_;
    float currentPoints_ = 0.f;
    engine::Ref<Player> player_;
    engine::Ref<engine::RingRenderer> halo_;
    bool visible_ = true;
};

}  // namespace Tolvane
