/*
 * Takes one projectile from the pool for each direction node that resolves, places it, activates
 * it and launches it along the direction from GetDir.
 */
#include "game/player/ProjectileLauncher.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Projectile.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

namespace {

constexpr int kParentLevels = 4;
constexpr float kFixedTurnDegrees = 1.f;
constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

void ProjectileLauncher::LaunchProjectile(const engine::Vector3& target, float damagesRatio) {
    Projectile* source = projectileTemplate.get();
    if (!source) return;
    engine::Transform* parent = transform();
    // The climb ends early with a null parent if the hierarchy is shallower.
    for (int i = 0; i < kParentLevels && parent; ++i) parent = parent->parent();
    for (const engine::Ref<engine::Transform>& ref : directions) {
        const engine::Transform* node = ref.get();
        if (!node) continue;
        Projectile* p = Pelk::Toolkit::Pooling::PoolsManager::InstantiateTemplate(
            source, parent, engine::Vec3::zero, engine::Quat::identity, false);
        if (!p) continue;
        p->transform()->SetPosition(node->position());
        // Placement and activation come before Launch, which clears the trail, so the ribbon
        // starts at the node.
        p->gameObject()->SetActive(true);
        const engine::Vector3 dir = GetDir(*node, target);
        const float len = glm::length(dir);
        // A target straight above or below the node leaves no horizontal direction; passing zero
        // avoids the division and gives a motionless shot.
        p->Launch(len > kMinDirectionLength ? dir / len : engine::Vector3(0.f), damagesRatio);
    }
}

engine::Vector3 ProjectileLauncher::GetDir(const engine::Transform& node, const engine::Vector3& target) {
    engine::Vector3 d = target - node.position();
    d.y = 0.f;
    // An offset of (0, 0, 10) becomes about (0.17, 0, 9.98) before the node's rotation is applied.
    d = engine::Quat::AngleAxis(kFixedTurnDegrees, engine::Vec3::up) * d;
    return node.localRotation() * d;
}

}  // namespace Tolvane
