#include "game/powers/Pickup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Tolvane {

void Pickup::Catch() {
    catched_ = true;
    if (destroyDelay >= 0.f) engine::Destroy(gameObject(), destroyDelay);
}

}  // namespace Tolvane
