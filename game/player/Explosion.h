#pragma once
// Damages every enemy collider within `explosionRadius` of its position (the query is on the play plane),
// `maxDamages` at the centre and, with `reduceDamagesWithDist`, falling linearly with the distance in 3D
// to 0 at the rim: a rocket bursting at hand height deals less than full damage to the enemy it hit, and
// a collider found by the planar query but beyond the radius in 3D takes 0, never less (negative damage
// would heal). An enemy with several colliders in range is damaged once per collider. The hits come from
// a point 2 units behind the explosion, so a shield facing it blocks them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}
namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class Explosion final : public engine::Behaviour {
public:
    /// Starting size of the query buffer; it grows when an explosion finds more.
    static constexpr std::size_t kResultsSize = 512;

    float explosionRadius = 3.f;
    std::int32_t maxDamages = 10;
    bool reduceDamagesWithDist = true;
    engine::Ref<Pelk::Toolkit::FX> explosionFx;

    template <class V>
    void Fields(V& v) {
        v("explosionRadius", explosionRadius);
        v("maxDamages", maxDamages);
        v("reduceDamagesWithDist", reduceDamagesWithDist);
        v("explosionFx", explosionFx);
    }

    void Explode();
    void HitCollider(engine::Collider& c, const engine::Vector3& centre);

private:
    std::vector<engine::Collider*> results_ = std::vector<engine::Collider*>(kResultsSize, nullptr);
};

}  // namespace Tolvane
