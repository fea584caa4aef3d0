#include "game/enemies/Damageable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Tolvane {

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform* from, bool /*ignoreShield*/) {
    if (destroyed_ || damages <= 0) return 0;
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
