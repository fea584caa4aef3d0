#include "game/player/DeathHandler.h"

#include "engine/core/Time.h"

namespace Tolvane {

void DeathHandler::DieNow() {
    if (dead_ || engine::Time::time() < protectUntil) return;
    dead_ = true;
    onDie.Invoke();
}

void DeathHandler::Revive() {
    dead_ = false;
    onRevive.Invoke();
}

}  // namespace Tolvane
