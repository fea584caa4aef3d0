/*
 * Computes how a canvas scales with the screen and keeps it registered with its world's UISystem
 * while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, float matchWidthOrHeight) {
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    // For a 2160x1920 screen and a 1080x1920 reference the logarithms are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (const auto* outer = p->GetComponent<Canvas>(); outer && outer->isActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    if (World* w = gameObject()->world()) w->GetSystem<UISystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (World* w = gameObject()->world()) {
        // The system may be absent at this point, hence the lookup with a null check.
        if (auto* ui = w->FindSystem<UISystem>()) ui->Unregister(*this);
    }
}

}  // namespace engine
