#pragma once
// The character's special attack: the definition in use, the release of its wave and the release event.
// The gauge does not charge yet: the ready ratio is 1 with ForceAtMax and 0 otherwise, so a release with
// an empty gauge gives the smallest wave.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"
#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

class AI;
class SpecialWave;

class SpecialAttackHandler final : public CoreBehaviour {
public:
    engine::Ref<SpecialWave> specialWave;
    /// Raised with the charge ratio when a wave is released.
    engine::Event<float> onSpecialAttack;
    /// The gauge charges only once play has started.
    bool started = false;
    /// Debug and tutorial switch: the charge ratio is 1.
    bool ForceAtMax = false;
    /// Set by the damage buff.
    float DamagesRatio = 1.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("specialWave", specialWave);
    }

    SpecialAttackDef* attackDef() const { return mainAttackDef_.get(); }
    SpecialAttackDef* currentAttackDef() const { return currentAttackDef_.get(); }
    /// The attack in use from now on, handed to the wave.
    void SetAttackDef(SpecialAttackDef* def);
    void Go() { started = true; }
    float ReadyRatio() const;
    /// Releases the attack in use with the current charge.
    void TryAttack();
    /// Releases a wave of `def` with `ratio` charge and `damageMult`, then raises onSpecialAttack.
    void Attack(float ratio, float damageMult, SpecialAttackDef* def);
    /// A kill made by anyone in the level.
    void OnKill(AI* ai);
    void SetVisible(bool visible);

private:
    engine::Ref<SpecialAttackDef> mainAttackDef_;
    engine::Ref<SpecialAttackDef> currentAttackDef_;
};

}  // namespace Tolvane
