#pragma once
// A pickup holding a special weapon with some ammunition. A box dropped next to the character stays shut
// (not catchable, animation parameter "IsOpen" false) until the character has walked more than
// `distanceToBeCatchableAgain` away; then it opens. Boxes come from their pool: each activation opens the
// box and forgets the catcher it waited for. Its icon shows the weapon's thumbnail.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/powers/Pickup.h"
#include "game/progression/WeaponSlot.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class WeaponBox final : public Pickup {
public:
    engine::Ref<WeaponDef> weaponDef;
    float distanceToBeCatchableAgain = 4.f;
    engine::Ref<engine::Transform> catcher;
    /// Parent of the weapon's look-alike.
    engine::Ref<engine::Transform> flavourHolder;
    /// Seconds before the weapon swapped out at a catch comes back as a box.
    float spawnOtherBoxDelay = 0.55f;

    template <class V>
    void Fields(V& v) {
        Pickup::Fields(v);
        v("distanceToBeCatchableAgain", distanceToBeCatchableAgain, engine::Range::AtLeast(0));
        v("flavourHolder", flavourHolder);
        v("spawnOtherBoxDelay", spawnOtherBoxDelay, engine::Range::AtLeast(0));
    }

    std::int32_t Ammunitions() const { return ammunitions_; }
    /// Takes the slot's weapon and ammunition, shows the weapon's thumbnail on the icon and the weapon's
    /// look-alike (its template's weaponBoxFlavourTemplate) under `flavourHolder`, in place of the
    /// previous one.
    void Setup(const WeaponSlot& weaponInside);
    /// Shuts the box until `who` has walked away.
    void WaitForCatcherToGetAway(engine::Transform* who);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetOpen(bool open);

    std::int32_t ammunitions_ = 0;
};

}  // namespace Tolvane
