#pragma once
// One freeze (or stun) of an enemy, added to its collider's object by a special wave. FreezeNow stops
// the enemy (CanMove off; with `block`, also Blocked, a kinematic body at rest and no turning), switches
// its contact-damage zone (its first DeathZone) off, and after `duration` seconds lets it go again,
// deals `damages` (shields ignored) and removes itself. Every freeze adds its own component, so freezes
// overlap and the first one to end releases the enemy. Its presence marks the enemy as frozen (a charging
// enemy checks it).
//
// Without an enemy on its object or above, it removes itself. It also removes itself when its object is
// deactivated (a pooled enemy going back to its pool), giving the contact-damage zone back, so that the
// next life starts unfrozen.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class AI;
class DeathZone;

class FreezeAI final : public engine::Behaviour {
public:
    engine::Ref<AI> ai;
    /// The enemy's contact-damage zone, off while frozen.
    engine::Ref<DeathZone> deathZone;
    /// Dealt when the freeze ends.
    std::int32_t damages = 0;

    void FreezeNow(float duration, bool block, std::int32_t damagesAtEnd);
    void OnDisable() override;

private:
    engine::Routine Unfreeze(float duration);
};

}  // namespace Tolvane
