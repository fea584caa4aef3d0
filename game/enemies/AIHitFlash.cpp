#include "game/enemies/AIHitFlash.h"

#include "game/enemies/Damageable.h"

namespace Tolvane {

void AIHitFlash::Awake() {
    if (Damageable* d = damageable.get()) {
        d->onHit.AddListener([self = engine::Ref<AIHitFlash>(this)](engine::Transform*, std::int32_t) {
            if (AIHitFlash* flash = self.get()) flash->Flash();
        });
    }
}

void AIHitFlash::OnEnable() {
    for (const engine::Ref<engine::Renderer>& r : renderers) {
        if (engine::Renderer* renderer = r.get()) renderer->StopFlash();
    }
}

void AIHitFlash::Flash() {
    const engine::Color bright{color.r * intensity, color.g * intensity, color.b * intensity, color.a};
    for (const engine::Ref<engine::Renderer>& r : renderers) {
        if (engine::Renderer* renderer = r.get()) renderer->Flash(bright, duration);
    }
}

}  // namespace Tolvane
