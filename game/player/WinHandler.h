#pragma once
// The character's level end: remembers the first end zone it walked into and tells its listeners; later
// zones change nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class WinZone;

class WinHandler final : public engine::Behaviour {
public:
    /// Played at the character when it reaches the end.
    engine::Ref<Pelk::Toolkit::FX> winFx;
    engine::Event<> onReachEnd;
    engine::Event<> onWin;

    template <class V>
    void Fields(V& v) {
        v("winFx", winFx);
    }

    bool Won() const { return won_; }
    class WinZone* WinZone() const;

    /// Ignored while disabled or once won: remembers `zone`, marks the end reached, raises onReachEnd and
    /// plays winFx.
    void DidReachEnd(class WinZone* zone);
    void MarkWon() { won_ = true; }
    /// Raises onWin (the core controller calls it when the level is won).
    void DidWin() { onWin.Invoke(); }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<class WinZone> winZone_;
    bool won_ = false;
};

}  // namespace Tolvane
