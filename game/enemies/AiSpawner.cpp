/*
 * Turns each index from 0 to count - 1 into a position around this object and brings in one pooled
 * copy of the template there. A copy is created inactive, moved to its world position, activated
 * and only then set up, so what it runs on waking already sees the right place.
 */
#include "game/enemies/AiSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomGenerator.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

void AiSpawner::Spawn() {
    AI* templ = aiTemplate ? aiTemplate.get() : (CoreDef() ? CoreDef()->aiTemplate.get() : nullptr);
    if (!templ || count <= 0) return;
    engine::RandomGenerator random(seed);
    const int cols = std::max(columns, 1);
    // Rounds up so that a part-filled last row counts: 7 enemies in 5 columns give (7 + 4) / 5 = 2
    // rows.
    const int rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i) {
        engine::Vector3 local{0.f};
        switch (pattern) {
            case SpawnPattern::SPAWN_GRID:
                // Taking off half the last index centres the grid: 5 columns 1.5 apart run from x
                // = -3 to 3.
                local = {(static_cast<float>(i % cols) - (cols - 1) * 0.5f) * spacing, 0.f,
                         (static_cast<float>(i / cols) - (rows - 1) * 0.5f) * spacing};
                break;
            case SpawnPattern::SPAWN_RING: {
                const float a = static_cast<float>(i) * 2.f * engine::Mathf::PI / static_cast<float>(count);
                local = {std::cos(a) * radius, 0.f, std::sin(a) * radius};
                break;
            }
            case SpawnPattern::SPAWN_DISC: {
                const float a = static_cast<float>(random.NextDouble()) * 2.f * engine::Mathf::PI;
                // Without the square root, half the enemies would land within half the radius, a
                // quarter of the area.
                const float r = std::sqrt(static_cast<float>(random.NextDouble())) * radius;
                local = {std::cos(a) * r, 0.f, std::sin(a) * r};
                break;
            }
        }
        AI* ai = Pelk::Toolkit::Pooling::PoolsManager::InstantiateTemplate(
            templ, transform(), engine::Vec3::zero, engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
        if (!ai) continue;
        ai->transform()->SetPosition(transform()->TransformPoint(local));
        ai->gameObject()->SetActive(true);
        ai->Setup();
    }
}

}  // namespace Tolvane
