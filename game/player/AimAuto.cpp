/*
 * Turns the helper's nearest enemy into a rotation. Both out parameters are written on every call,
 * so a miss or an unset helper overwrites the previous target.
 */
#include "game/player/AimAuto.h"

#include "engine/scene/Transform.h"
#include "game/enemies/AI.h"
#include "game/player/AimHelper.h"

namespace Tolvane {

engine::Quaternion AimAuto::ApplyAim(const engine::Quaternion& current, float maxDist, bool& targetFound,
                                     AI*& nearest) {
    const AimHelper* helper = aimHelper.get();
    const engine::Transform* centre = aimCenter ? aimCenter.get() : transform();
    nearest = helper ? helper->GetNearestAI(centre->position(), maxDist) : nullptr;
    targetFound = nearest != nullptr;
    if (!nearest) return current;
    engine::Vector3 d = nearest->transform()->position() - transform()->position();
    // Dropping the height keeps the aim level: an offset of (3, 2, 4) becomes (3, 0, 4).
    d.y = 0.f;
    return engine::Quat::LookRotation(d, engine::Vec3::up);
}

}  // namespace Tolvane
