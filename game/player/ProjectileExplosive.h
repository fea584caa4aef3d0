#pragma once
// Makes its projectile explode at every hit (a pass-through one explodes at every enemy it passes).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class Explosion;
class Projectile;

class ProjectileExplosive final : public engine::Behaviour {
public:
    engine::Ref<Projectile> projectile;
    engine::Ref<Explosion> explosion;

    template <class V>
    void Fields(V& v) {
        v("projectile", projectile);
        v("explosion", explosion);
    }

    void Awake() override;
};

}  // namespace Tolvane
