#pragma once
// Fires one pooled projectile per direction node: from the node's position, towards the target on the
// horizontal plane turned by a fixed 1 degree and then by the node's local rotation (side nodes fan the
// shots out). Projectiles are parented to the node four levels above the launcher (weapon, weapon
// container, hand, character: the level's container of spawned objects); a launcher without direction
// nodes fires nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class Projectile;

class ProjectileLauncher final : public engine::Behaviour {
public:
    engine::Ref<Projectile> projectileTemplate;
    std::vector<engine::Ref<engine::Transform>> directions;

    template <class V>
    void Fields(V& v) {
        v("projectileTemplate", projectileTemplate);
        v("directions", directions);
    }

    void LaunchProjectile(const engine::Vector3& target, float damagesRatio);
    /// The unnormalised launch direction of `node` towards `target`.
    static engine::Vector3 GetDir(const engine::Transform& node, const engine::Vector3& target);
};

}  // namespace Tolvane
