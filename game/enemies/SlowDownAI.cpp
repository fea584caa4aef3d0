/*
 * Sets an enemy's speed ratio and puts it back through Release, reached either from the EndSlow
 * timer or from OnDisable.
 */
#include "game/enemies/SlowDownAI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/enemies/AI.h"

namespace Tolvane {

void SlowDownAI::SlowNow(float duration, float ratio) {
    AI* enemy = gameObject()->GetComponentInParent<AI>(true);
    ai = enemy;
    if (!enemy) {
        engine::Destroy(this);
        return;
    }
    enemy->SpeedRatio = ratio;
    // Without this, the timer of an earlier slow would end the new one too soon.
    StopAllCoroutines();
    StartCoroutine(EndSlow(duration));
}

engine::Routine SlowDownAI::EndSlow(float duration) {
    co_await engine::WaitForSeconds{duration};
    Release();
}

void SlowDownAI::OnDisable() { Release(); }

void SlowDownAI::Release() {
    if (AI* enemy = ai.get()) enemy->SpeedRatio = 1.f;
    // Once cleared, a second Release leaves the enemy's ratio alone.
    ai = nullptr;
    engine::Destroy(this);
}

}  // namespace Tolvane
