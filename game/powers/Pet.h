#pragma once
// The character's companion.
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class Player;

class Pet : public CoreBehaviour {
public:
    /// Follows `owner`; with `teleport` it is put behind the owner at once.
    void Setup(Player* owner, bool teleport);
    Player* owner() const { return owner_.get(); }

private:
    engine::Ref<Player> owner_;
};

}  // namespace Tolvane
