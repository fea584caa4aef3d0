#include "game/enemies/AIVisualHP.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "game/core/AIDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIMaterialsProvider.h"
#include "game/enemies/Damageable.h"

namespace Tolvane {

void AIVisualHP::Awake() {
    if (Damageable* d = damageable.get()) {
        d->onHit.AddListener([self = engine::Ref<AIVisualHP>(this)](engine::Transform*, std::int32_t) {
            if (AIVisualHP* v = self.get()) v->UpdateVisual();
        });
    }
}

void AIVisualHP::OnEnable() {
    isOverridingMaterial = false;
    UpdateVisual();
}

void AIVisualHP::UpdateVisual() {
    const Damageable* d = damageable.get();
    AIDef* def = ai ? ai->GetAIDef() : nullptr;
    if (!d || !def) return;
    const float above = static_cast<float>(d->CurrentHp() - 1);
    float h = above > 0.f ? 1.f : 0.f;
    if (def->aiVisualMaxHp > 0.f) h = engine::Mathf::Clamp01(above / def->aiVisualMaxHp);
    const float scale = def->aiVisualMinScale + (def->aiVisualMaxScale - def->aiVisualMinScale) * h;
    // Unchanged scales are not written: a scale change rebuilds the enemy's collider.
    const engine::Vector3 uniform(scale);
    if (transform()->localScale() != uniform) transform()->SetLocalScale(uniform);
    if (isOverridingMaterial) return;
    engine::Renderer* r = renderer.get();
    AIMaterialsProvider* provider = AIMaterialsProvider::Instance();
    if (!r || !provider) return;
    if (engine::Material* m = provider->GetMaterial(def, h)) r->SetSharedMaterial(m);
}

void AIVisualHP::SetOverrideMaterial(engine::Material* material) {
    if (!material) {
        isOverridingMaterial = false;
        UpdateVisual();
        return;
    }
    isOverridingMaterial = true;
    if (engine::Renderer* r = renderer.get()) r->SetSharedMaterial(material);
}

engine::Color AIVisualHP::GetColor() const {
    const engine::Renderer* r = renderer.get();
    const engine::Material* m = r ? r->sharedMaterial() : nullptr;
    return m ? m->color : engine::Color::White();
}

}  // namespace Tolvane
