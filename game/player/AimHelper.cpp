/*
 * Update rebuilds the list of nearby enemies, and GetNearestAI picks from that list without a
 * physics query of its own. Its answers are therefore as old as the last Update, and limited to
 * what that search listed.
 */
#include "game/player/AimHelper.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"

namespace Tolvane {

void AimHelper::Awake() { aiLayer_ = engine::LayerMask::GetMask({"Enemy"}); }

void AimHelper::SetDef(const AimDef& def) {
    aimDef_ = def;
    const class CoreDef* core = CoreDef();
    // With an auto-aim radius of 10 and a pet attack radius of 7.5, the limit becomes 15 and the
    // radii tried are 5, 10 and 15.
    const float petReach = core ? 2.f * core->pets.attackAimRadius : 0.f;
    maxRadius_ = std::max(def.aimAutoRadius, petReach);
}

void AimHelper::Update() {
    if (!aimDef_) return;
    // Cleared before the switch is checked, so turning the search off also empties the list.
    inRangeAis.clear();
    if (!isFindingTarget) return;
    const engine::Vector3 centre = transform()->position();
    for (float radius = kRadiusStep; radius <= maxRadius_; radius += kRadiusStep) {
        const int found = engine::Physics::OverlapSphereNonAlloc(centre, radius, results_, aiLayer_);
        for (int i = 0; i < found; ++i) {
            if (AI* ai = results_[static_cast<std::size_t>(i)]->gameObject()->GetComponentInParent<AI>()) {
                inRangeAis.emplace_back(ai);
            }
        }
        // Counts entries, not distinct enemies: a lone enemy with one collider 3 units away is
        // listed at radius 5 and again at 10, which meets the default of 2.
        if (static_cast<std::int64_t>(inRangeAis.size()) >= targetResultsCount) break;
    }
}

AI* AimHelper::GetNearestAI(const engine::Vector3& centre, float maxDist) const {
    // Negative reaches must stop here, as squaring would turn -3 into a valid 9. The negated test
    // also rejects NaN.
    if (!isFindingTarget || !(maxDist > 0.f)) return nullptr;
    AI* nearest = nullptr;
    float best = maxDist * maxDist;
    for (const engine::Ref<AI>& ref : inRangeAis) {
        AI* ai = ref.get();
        if (!ai) continue;
        const engine::Vector3 d = ai->transform()->position() - centre;
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            nearest = ai;
        }
    }
    return nearest;
}

}  // namespace Tolvane
