#include "game/player/CamController.h"

#include "engine/scene/Transform.h"
#include "game/player/Player.h"

namespace Tolvane {

void CamController::Setup(Player* player) {
    target_ = player;
    won_ = false;
    if (player) transform()->SetPosition(player->transform()->position());
}

void CamController::LateUpdate() {
    if (Player* p = target_.get()) transform()->SetPosition(p->transform()->position());
}

}  // namespace Tolvane
