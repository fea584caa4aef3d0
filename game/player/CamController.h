#pragma once
// The camera rig: follows the character.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class Player;

class CamController : public engine::Behaviour {
public:
    /// Follows `player` from the next frame on.
    void Setup(Player* player);
    /// The level is won.
    void Won() { won_ = true; }
    void LateUpdate() override;

    Player* target() const { return target_.get(); }
    bool won() const { return won_; }

private:
    engine::Ref<Player> target_;
    bool won_ = false;
};

}  // namespace Tolvane
