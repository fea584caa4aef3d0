#pragma once
// A pickup holding a special weapon with some ammunition. A box dropped next to the character stays shut
// until the character has walked more than `distanceToBeCatchableAgain` away.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/player/WeaponSlot.h"
#include "game/powers/Pickup.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class WeaponBox final : public Pickup {
public:
    engine::Ref<WeaponDef> weaponDef;
    float distanceToBeCatchableAgain = 4.f;
    engine::Ref<engine::Transform> catcher;
    engine::Ref<engine::Transform> flavourHolder;
    float spawnOtherBoxDelay = 0.55f;

    template <class V>
    void Fields(V& v) {
        Pickup::Fields(v);
        v("distanceToBeCatchableAgain", distanceToBeCatchableAgain, engine::Range::AtLeast(0));
        v("flavourHolder", flavourHolder);
        v("spawnOtherBoxDelay", spawnOtherBoxDelay, engine::Range::AtLeast(0));
    }

    void Awake() override { type = PickupType::PT_WEAPON; }
    std::int32_t Ammunitions() const { return ammunitions_; }
    /// Takes the slot's weapon and ammunition and shows the weapon's look-alike.
    void Setup(const WeaponSlot& weaponInside);
    /// Shuts the box until `who` has walked away.
    void WaitForCatcherToGetAway(engine::Transform* who);
    void Update() override;

private:
    std::int32_t ammunitions_ = 0;
};

}  // namespace Tolvane
