#pragma once
// A fast enemy's trail in the enemy's colour: every frame its length in time follows the visual's depth
// scale (x timeTrailScaleMultiplier), its start width the visual's width scale (x the trail's authored
// start width) and its start colour the visual's current colour. When the enemy's life ends the trail
// node moves beside the enemy, fades out on its own and is then destroyed; a pooled enemy handed out
// again grows a new trail node, a copy of the first one.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Tolvane {

class AIVisualHP;
class Damageable;

class AITrail final : public engine::Behaviour {
public:
    engine::Ref<AIVisualHP> visualHP;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<Damageable> damageable;
    float timeTrailScaleMultiplier = 0.3f;
    /// The trail's start width at scale 1: its authored start width, read before the first frame.
    float startWidthTrail = 1.2f;

    AITrail() = default;
    /// A copy takes the authored fields; it keeps its own copy of its trail node when it wakes.
    AITrail(const AITrail& other)
        : Behaviour(other),
          visualHP(other.visualHP),
          trailRenderer(other.trailRenderer),
          damageable(other.damageable),
          timeTrailScaleMultiplier(other.timeTrailScaleMultiplier),
          startWidthTrail(other.startWidthTrail) {}

    template <class V>
    void Fields(V& v) {
        v("visualHP", visualHP);
        v("trailRenderer", trailRenderer);
        v("damageable", damageable);
        v("timeTrailScaleMultiplier", timeTrailScaleMultiplier);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnDestroyed(bool hardDestroy);

    /// Detached copy of the trail node as authored, to grow a new trail after one was left behind.
    std::unique_ptr<engine::GameObject> trailOriginal_;
};

}  // namespace Tolvane
