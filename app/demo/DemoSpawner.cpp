/*
 * Start launches one endless coroutine that waits, checks the cap, then spawns at most one copy
 * per turn.
 */
#include "app/demo/DemoSpawner.h"

#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"

namespace app {

void DemoSpawner::Start() { StartCoroutine(SpawnLoop()); }

engine::Routine DemoSpawner::SpawnLoop() {
    while (true) {
        co_await engine::WaitForSeconds{interval};
        // Counts all children, not only spawned copies; a skipped turn waits a full interval
        // again.
        if (!orbTemplate || static_cast<int>(gameObject()->childCount()) >= maxAlive) continue;
        const engine::Vector2 p = engine::Random::insideUnitCircle() * radius;
        // The disc's y becomes z, so copies spawn level with this object.
        engine::Instantiate(*orbTemplate, engine::Vector3(p.x, 0.f, p.y) + transform()->position(),
                            engine::Quat::identity, transform());
    }
}

}  // namespace app
