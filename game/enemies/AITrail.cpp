#include "game/enemies/AITrail.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/Damageable.h"

namespace Tolvane {

void AITrail::Awake() {
    if (engine::TrailRenderer* trail = trailRenderer.get()) {
        startWidthTrail = trail->startWidth();
        trailOriginal_ = engine::CloneTree(*trail->gameObject());
    }
    if (Damageable* d = damageable.get()) {
        d->onDestroy.AddListener([self = engine::Ref<AITrail>(this)](bool hard) {
            if (AITrail* t = self.get()) t->OnDestroyed(hard);
        });
    }
}

void AITrail::OnEnable() {
    const engine::TrailRenderer* trail = trailRenderer.get();
    if ((trail && trail->transform()->IsChildOf(*transform())) || !trailOriginal_) return;
    engine::GameObject* copy = engine::Instantiate(*trailOriginal_, transform());
    trailRenderer = copy->GetComponent<engine::TrailRenderer>();
}

void AITrail::Update() {
    engine::TrailRenderer* trail = trailRenderer.get();
    const AIVisualHP* visual = visualHP.get();
    if (!trail || !visual) return;
    const engine::Vector3& scale = visual->transform()->localScale();
    trail->time = scale.z * timeTrailScaleMultiplier;
    trail->SetStartColor(visual->GetColor());
    trail->SetStartWidth(startWidthTrail * scale.x);
}

void AITrail::OnDestroyed(bool /*hardDestroy*/) {
    engine::TrailRenderer* trail = trailRenderer.get();
    if (!trail) return;
    // The trail outlives its enemy: left where it is, it fades out and then destroys itself.
    trail->transform()->SetParent(damageable->transform()->parent(), true);
    trail->autodestruct = true;
    trailRenderer = nullptr;
}

}  // namespace Tolvane
