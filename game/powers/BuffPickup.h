#pragma once
// A pickup that starts a buff; it is always of the buff kind, and its icon shows the buff's thumbnail.
#include "engine/core/Ref.h"
#include "game/powers/Pickup.h"
#include "game/progression/BuffDef.h"

namespace Tolvane {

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
        ShowIcon(buff ? buff->thumbnail.get() : nullptr);
    }
};

}  // namespace Tolvane
