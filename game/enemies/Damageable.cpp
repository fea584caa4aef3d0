#include "game/enemies/Damageable.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Tolvane {

namespace {

bool Blocked(const engine::Transform& self, engine::Vector3 direction, float angleNoDamage) {
    direction.y = 0.f;
    const float len = glm::length(direction);
    if (len <= 0.00001f) return angleNoDamage > 0.f;
    const engine::Vector3 towards = -direction / len;
    const engine::Vector3 forward = self.forward();
    const float lengths = glm::length(forward);
    const float angle =
        lengths < 1e-15f
            ? 0.f
            : std::acos(std::clamp(glm::dot(forward, towards) / lengths, -1.f, 1.f)) * engine::Mathf::Rad2Deg;
    return angleNoDamage > angle;
}

}  // namespace

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform* from, bool ignoreShield) {
    const engine::Vector3 direction = from ? transform()->position() - from->position() : engine::Vec3::zero;
    return TakeDamages(damages, from, direction, ignoreShield);
}

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform* from,
                                     const engine::Vector3& direction, bool ignoreShield) {
    if (destroyed_ || currentHp_ <= 0 || damages <= 0) return 0;
    if (RestrictDamageAngle && !ignoreShield && Blocked(*transform(), direction, angleNoDamage)) return 0;
    const std::int32_t removed = std::min(damages, currentHp_);
    currentHp_ -= removed;
    onHit.Invoke(from, damages);
    if (currentHp_ <= 0) ForceDestroy(false);
    return removed;
}

void Damageable::ForceDestroy(bool hardDestroy) {
    if (destroyed_) return;
    destroyed_ = true;
    onDestroy.Invoke(hardDestroy);
    engine::Destroy(gameObject());
}

}  // namespace Tolvane
