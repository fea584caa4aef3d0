#include "game/enemies/AI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AIManager.h"
#include "game/flow/AIDef.h"
#include "game/flow/CoreDef.h"
#include "game/player/Player.h"

namespace Tolvane {

Player* AI::Target() const { return target_.get(); }

void AI::Setup() {
    if (AIManager* m = AIManager::Instance()) m->Register(this);
}

void AI::SetTarget(Player* player) {
    target_ = player;
    if (!player) return;
    engine::Vector3 d = player->transform()->position() - transform()->position();
    d.y = 0.f;
    if (glm::dot(d, d) > 1e-12f) transform()->SetForward(d);
}

AIDef* AI::GetAIDef() {
    if (forceAIDef) return forceAIDef.get();
    return CoreDef() ? CoreDef()->aiDef.get() : nullptr;
}

void AI::ManagedUpdate() {
    Player* target = target_.get();
    if (!target || !CanMove || Blocked) return;
    engine::Vector3 d = target->transform()->position() - transform()->position();
    d.y = 0.f;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    transform()->SetForward(d);
    transform()->SetPosition(transform()->position() + d / len * std::min(len, maxSpeed * SpeedRatio * engine::Time::deltaTime()));
}

void AI::OnDestroy() {
    if (AIManager* m = AIManager::Instance()) m->UnRegister(this);
}

}  // namespace Tolvane
