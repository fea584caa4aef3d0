#pragma once
// Slows an enemy down for a while, added to its collider's object by a special wave (at most one per
// object: a second slow replaces the first and restarts its time). Without an enemy on its object or
// above, it removes itself. When the time is up, or its object is deactivated (a pooled enemy going back
// to its pool), the enemy's SpeedRatio is back to 1 and the component goes.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class AI;

class SlowDownAI final : public engine::Behaviour {
public:
    engine::Ref<AI> ai;

    /// SpeedRatio = `ratio` for `duration` seconds.
    void SlowNow(float duration, float ratio);
    void OnDisable() override;

private:
    engine::Routine EndSlow(float duration);
    void Release();
};

}  // namespace Tolvane
