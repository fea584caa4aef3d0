#pragma once
// The character's death: ignored until `protectUntil` (game time), then raises onDie once.
#include "engine/core/Event.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class DeathHandler final : public CoreBehaviour {
public:
    /// Game time in seconds until which death is ignored; -1 for none.
    float protectUntil = -1.f;
    engine::Event<> onDie;
    engine::Event<> onRevive;

    bool Dead() const { return dead_; }
    /// Dies now unless protected or already dead.
    void DieNow();
    void Revive();

private:
    bool dead_ = false;
};

}  // namespace Tolvane
