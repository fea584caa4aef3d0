#pragma once
// The character's level end: remembers the end zone it walked into and tells its listeners.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class WinZone;

class WinHandler : public engine::Behaviour {
public:
    engine::Event<> onReachEnd;
    engine::Event<> onWin;

    bool Won() const { return won_; }
    class WinZone* WinZone() const;

    /// The character entered `zone`: remember it and raise onReachEnd.
    void DidReachEnd(class WinZone* zone);
    void MarkWon() { won_ = true; }
    /// The level is won: mark it and raise onWin.
    void DidWin();

private:
    engine::Ref<class WinZone> winZone_;
    bool won_ = false;
};

}  // namespace Tolvane
