/*
 * Awake subscribes to the projectile's onHit with a copy of the explosion reference, so
 * reassigning the field later has no effect.
 */
#include "game/player/ProjectileExplosive.h"

#include "game/player/Explosion.h"
#include "game/player/Projectile.h"

namespace Tolvane {

void ProjectileExplosive::Awake() {
    Projectile* p = projectile.get();
    if (!p) return;
    engine::Ref<Explosion> target = explosion;
    p->onHit.AddListener([target](engine::Collider*) {
        if (Explosion* e = target.get()) e->Explode();
    });
}

}  // namespace Tolvane
