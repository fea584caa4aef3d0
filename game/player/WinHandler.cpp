#include "game/player/WinHandler.h"

#include "game/level/WinZone.h"

namespace Tolvane {

class WinZone* WinHandler::WinZone() const { return winZone_.get(); }

void WinHandler::DidReachEnd(class WinZone* zone) {
    winZone_ = zone;
    onReachEnd.Invoke();
}

void WinHandler::DidWin() {
    MarkWon();
    onWin.Invoke();
}

}  // namespace Tolvane
