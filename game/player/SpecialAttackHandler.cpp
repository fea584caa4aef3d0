#include "game/player/SpecialAttackHandler.h"

#include "game/player/SpecialWave.h"

namespace Tolvane {

void SpecialAttackHandler::SetAttackDef(SpecialAttackDef* def) {
    mainAttackDef_ = def;
    if (SpecialWave* wave = specialWave.get()) wave->SetAttackDef(def);
}

float SpecialAttackHandler::ReadyRatio() const {
    return ForceAtMax ? 1.f : 0.f;
}

void SpecialAttackHandler::TryAttack() {
    Attack(ReadyRatio(), DamagesRatio, mainAttackDef_.get());
}

void SpecialAttackHandler::Attack(float ratio, float damageMult, SpecialAttackDef* def) {
    currentAttackDef_ = def;
    if (SpecialWave* wave = specialWave.get()) {
        wave->SetAttackDef(def);
        wave->Attack(ratio, damageMult);
    }
    onSpecialAttack.Invoke(ratio);
}

void SpecialAttackHandler::OnKill(AI* /*ai*/) {}

void SpecialAttackHandler::SetVisible(bool visible) {
    if (SpecialWave* wave = specialWave.get()) wave->SetVisible(visible);
}

}  // namespace Tolvane
