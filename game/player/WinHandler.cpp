/*
 * Takes the first end zone met while enabled, from a trigger contact or a direct call.
 */
#include "game/player/WinHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/level/WinZone.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

class WinZone* WinHandler::WinZone() const {
    return winZone_.get();
}

void WinHandler::DidReachEnd(class WinZone* zone) {
    if (!enabled() || won_) return;
    winZone_ = zone;
    // Set before the event, so a listener that reports a zone again is turned away by the check
    // above.
    won_ = true;
    onReachEnd.Invoke();
    Pelk::Toolkit::FX::TryPlayInstance(winFx.get(), transform(), nullptr);
}

void WinHandler::OnTriggerEnter(engine::Collider& other) {
    if (class WinZone* zone = other.gameObject()->GetComponentInParent<class WinZone>()) DidReachEnd(zone);
}

}  // namespace Tolvane
