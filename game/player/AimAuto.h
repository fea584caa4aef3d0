#pragma once
// Picks the target of one weapon's aim among the enemies its character's AimHelper listed: the nearest to
// `aimCenter` within the given reach. The aim then looks along the horizontal direction from this
// component's object to that enemy.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class AI;
class AimHelper;

class AimAuto final : public CoreBehaviour {
public:
    /// Centre of the distance checks; this object when unset.
    engine::Ref<engine::Transform> aimCenter;
    engine::Ref<AimHelper> aimHelper;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("aimCenter", aimCenter);
        v("aimHelper", aimHelper);
    }

    /// The rotation towards the nearest enemy strictly within `maxDist` of the aim centre (horizontal,
    /// up = world up), or `current` when there is none.
    engine::Quaternion ApplyAim(const engine::Quaternion& current, float maxDist, bool& targetFound,
                                AI*& nearest);
};

}  // namespace Tolvane
