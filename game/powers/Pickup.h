#pragma once
// Something the character collects by touching it: a coin, a weapon box or a buff.
#include "engine/core/FieldVisitor.h"
#include "game/flow/CoreBehaviour.h"
#include "game/powers/PickupType.h"

namespace Tolvane {

class Pickup : public CoreBehaviour {
public:
    PickupType type = PickupType::PT_COIN;
    /// A pickup with false cannot be collected.
    bool canBeCatched = true;
    /// Seconds between the catch and the removal of the object; negative: never removed.
    float destroyDelay = 0.f;
    bool allowAutoCatch = true;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("type", type);
        v("canBeCatched", canBeCatched);
        v("destroyDelay", destroyDelay, engine::Range::AtLeast(0));
        v("allowAutoCatch", allowAutoCatch);
    }

    bool Catched() const { return catched_; }
    /// Marks the pickup caught and removes its object after destroyDelay.
    void Catch();

private:
    bool catched_ = false;
};

}  // namespace Tolvane
