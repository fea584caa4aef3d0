#pragma once
// A pickup that starts a buff; it is always of the buff kind.
#include "engine/core/Ref.h"
#include "game/powers/Pickup.h"

namespace Tolvane {

class BuffDef;

class BuffPickup final : public Pickup {
public:
    engine::Ref<BuffDef> buff;

    template <class V>
    void Fields(V& v) {
        Pickup::Fields(v);
        v("buff", buff);
    }

    void Awake() override {
        Pickup::Awake();
        type = PickupType::PT_BUFF;
    }
};

}  // namespace Tolvane
