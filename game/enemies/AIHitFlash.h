#pragma once
// Flashes an enemy's body when it is hit: every renderer of `renderers` brightens towards `color` x
// `intensity` and fades back over `duration` seconds of game time. The flash is drawn over whatever
// material the renderer shows (hit-point colour, freeze, charge) as the renderer's flash, without a
// material of its own, so the enemy stays in the instanced batch of its look, and a hit allocates nothing.
// A new life of a pooled enemy starts without a flash. Blocked hits do not flash (no hit is reported).
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class Damageable;

class AIHitFlash final : public engine::Behaviour {
public:
    engine::Ref<Damageable> damageable;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    float duration = 0.12f;
    engine::Color color = engine::Color::White();
    /// Scales `color`: above 1 the flash outshines the light on the body.
    float intensity = 2.f;

    template <class V>
    void Fields(V& v) {
        v("damageable", damageable);
        v("renderers", renderers);
        v("duration", duration, engine::Range{0, 10});
        v("color", color);
        v("intensity", intensity, engine::Range{0, 100});
    }

    /// Starts the flash on every renderer.
    void Flash();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tolvane
