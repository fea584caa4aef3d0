#include "game/player/SpecialWave.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

void SpecialWave::Attack(float ratio, float damagesMult) {
    ratio_ = ratio;
    damagesMult_ = damagesMult;
    radius_ = 0.f;
    attacking_ = true;
    const SpecialAttackDef* def = def_.get();
    fxRatio_ = def && def->maxRadius > 0.f ? GetRadius(ratio) / def->maxRadius : 0.f;
    UpdateWave(0.f);
}

float SpecialWave::GetRadius(float ratio) const {
    const SpecialAttackDef* def = def_.get();
    if (!def) return 0.f;
    return def->minRadius + engine::Mathf::Clamp01(ratio) * (def->maxRadius - def->minRadius);
}

void SpecialWave::SetVisible(bool visible) {
    if (engine::Transform* container = waveContainer.get()) container->gameObject()->SetActive(visible);
}

void SpecialWave::UpdateWave(float dt) {
    if (!attacking_) return;
    const SpecialAttackDef* def = def_.get();
    const float grown = radius_ + (def ? def->growSpeed : 0.f) * fxRatio_ * dt;
    const float final = GetRadius(ratio_);
    radius_ = std::min(grown, final);
    if (grown < final) return;
    attacking_ = false;
    onDone.Invoke();
}

void SpecialWave::FixedUpdate() {
    UpdateWave(engine::Time::deltaTime());
}

}  // namespace Tolvane
