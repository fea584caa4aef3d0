#include "game/player/SpecialAttackHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/enemies/AI.h"
#include "game/enemies/Damageable.h"
#include "game/player/SpecialWave.h"

namespace Tolvane {

void SpecialAttackHandler::SetAttackDef(SpecialAttackDef* def) {
    mainAttackDef_ = def;
    if (SpecialWave* wave = specialWave.get()) wave->SetAttackDef(def);
}

float SpecialAttackHandler::ReadyRatio() const {
    if (ForceAtMax) return 1.f;
    const SpecialAttackDef* def = mainAttackDef_.get();
    if (!def) return 0.f;
    return def->pointsMax > 0.f ? std::clamp(currentPoints_ / def->pointsMax, 0.f, 1.f) : 1.f;
}

bool SpecialAttackHandler::WaveAttacking() const {
    const SpecialWave* wave = specialWave.get();
    return wave && wave->Attacking();
}

void SpecialAttackHandler::AddPoints(float points) {
    const SpecialAttackDef* def = mainAttackDef_.get();
    if (!def || WaveAttacking()) return;
    currentPoints_ = std::clamp(currentPoints_ + points, 0.f, std::max(def->pointsMax, 0.f));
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
    currentPoints_ = 0.f;
}

void SpecialAttackHandler::OnKill(AI* ai) {
    const SpecialAttackDef* def = mainAttackDef_.get();
    const Damageable* damageable = ai ? ai->damageable.get() : nullptr;
    if (!def || !damageable || WaveAttacking()) return;
    AddPoints(def->pointsPerKillHp * static_cast<float>(damageable->initHp));
}

void SpecialAttackHandler::SetVisible(bool visible) {
    if (SpecialWave* wave = specialWave.get()) wave->SetVisible(visible);
}

void SpecialAttackHandler::Update() {
    SpecialAttackDef* def = mainAttackDef_.get();
    if (!def) return;
    if (started) AddPoints(def->pointsPerSec * engine::Time::deltaTime());
    SpecialWave* wave = specialWave.get();
    if (!wave) return;
    if (!wave->Attacking() && wave->def() != def) wave->SetAttackDef(def);
    wave->UpdateRatio(ReadyRatio());
}

}  // namespace Tolvane
