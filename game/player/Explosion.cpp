/*
 * Applies area damage in one call: Explode gathers the colliders on the enemy layer into a
 * reusable buffer, passes each to HitCollider, then plays the effect. HitCollider finds the
 * Damageable that owns the collider and works out damage and direction for it alone.
 */
#include "game/player/Explosion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/Damageable.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

namespace {
constexpr float kSourceBehind = 2.f;
}

void Explosion::Explode() {
    const engine::Vector3 centre = transform()->position();
    const std::uint32_t enemies = engine::LayerMask::GetMask({"Enemy"});
    int found = engine::Physics::OverlapSphereNonAlloc(centre, explosionRadius, results_, enemies);
    // Every collider in range is hit: a full buffer grows and the query runs again (rarely, and then kept).
    while (static_cast<std::size_t>(found) == results_.size()) {
        // A count equal to the buffer size may mean that hits were cut off, so 512 entries become
        // 1024 and the query starts over.
        results_.resize(results_.size() * 2);
        found = engine::Physics::OverlapSphereNonAlloc(centre, explosionRadius, results_, enemies);
    }
    // Only the first `found` entries belong to this query; later ones may be left from an earlier
    // explosion.
    for (int i = 0; i < found; ++i) HitCollider(*results_[static_cast<std::size_t>(i)], centre);
    Pelk::Toolkit::FX::TryPlayInstance(explosionFx.get(), transform(), transform()->parent());
}

void Explosion::HitCollider(engine::Collider& c, const engine::Vector3& centre) {
    Damageable* target = c.gameObject()->GetComponentInParent<Damageable>();
    if (!target) return;
    std::int32_t damage = maxDamages;
    if (reduceDamagesWithDist && explosionRadius > 0.f) {
        const float falloff = 1.f - glm::distance(c.transform()->position(), centre) / explosionRadius;
        // With radius 3 and maximum 10, a collider at distance 2 has a falloff of about 0.33 and
        // takes 3, as the cast drops the fraction. At distance 3.6 the product is about -2 and is
        // raised to 0.
        damage = std::max(0, static_cast<std::int32_t>(falloff * static_cast<float>(maxDamages)));
    }
    // Starting behind the centre gives a target sitting exactly on the explosion a usable forward
    // direction instead of a zero vector.
    const engine::Vector3 source = transform()->position() - kSourceBehind * transform()->forward();
    target->TakeDamages(damage, transform(), target->transform()->position() - source, false);
}

}  // namespace Tolvane
