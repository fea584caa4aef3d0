#pragma once
// One hand of the character and the weapon copy it holds.
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"
#include "game/player/Weapon.h"

namespace Tolvane {

class WeaponHandler final : public CoreBehaviour {
public:
    /// The held weapon copy, or none.
    engine::Ref<Weapon> weapon;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("weapon", weapon);
    }
};

}  // namespace Tolvane
