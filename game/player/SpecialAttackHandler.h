#pragma once
// The character's special attack: the selected definition, the gauge switch and the release event.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"
#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

class AI;

class SpecialAttackHandler : public CoreBehaviour {
public:
    /// Raised with the charge ratio when a wave is released.
    engine::Event<float> onSpecialAttack;
    /// The gauge charges only once play has started.
    bool started = false;
    /// Debug switch: the gauge stays full.
    bool ForceAtMax = false;

    SpecialAttackDef* attackDef() const { return attackDef_.get(); }
    void SetAttackDef(SpecialAttackDef* def) { attackDef_ = def; }
    /// A kill made by anyone in the level.
    void OnKill(AI* ai);
    /// Releases a wave of `ratio` charge (the release event fires).
    void Attack(float ratio);

private:
    engine::Ref<SpecialAttackDef> attackDef_;
};

}  // namespace Tolvane
