#pragma once
// Shows an enemy's hit points by its size and colour. h = (CurrentHp - 1) / aiVisualMaxHp, kept within
// [0, 1]: this object's uniform scale goes from aiVisualMinScale (h 0: one hit point left) to
// aiVisualMaxScale (h 1), and the renderer takes the shared coloured material at h, unless a material
// override is on (freezing, charging). Updated when the object wakes and after every hit.
//
// Sits on the enemy's object after its Damageable (or below it), so that a pooled copy handed out again
// shows its new life's full hit points; a new life also drops the previous life's override.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class AI;
class Damageable;

class AIVisualHP final : public CoreBehaviour {
public:
    engine::Ref<AI> ai;
    engine::Ref<Damageable> damageable;
    engine::Ref<engine::Renderer> renderer;
    bool isOverridingMaterial = false;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("ai", ai);
        v("damageable", damageable);
        v("renderer", renderer);
    }

    void Awake() override;
    void OnEnable() override;

    void UpdateVisual();
    /// With a material: shows it until called with none, which brings the hit-point look back.
    void SetOverrideMaterial(engine::Material* material);
    /// Colour of the renderer's current material (white without one).
    engine::Color GetColor() const;
};

}  // namespace Tolvane
