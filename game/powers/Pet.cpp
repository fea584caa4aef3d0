#include "game/powers/Pet.h"

#include "engine/scene/Transform.h"
#include "game/flow/CoreDef.h"
#include "game/player/Player.h"

namespace Tolvane {

void Pet::Setup(Player* owner, bool teleport) {
    owner_ = owner;
    if (!owner || !teleport) return;
    const float behind = CoreDef() ? CoreDef()->pets.teleportDist : 0.f;
    const engine::Transform* t = owner->transform();
    transform()->SetPosition(t->position() - t->forward() * behind);
}

}  // namespace Tolvane
