#pragma once
// Collects a dropped pickup without a touch, in the cohorts that have one of the auto-catch flags:
//   "Pickups_Auto_Catch_Instant"   at once, when set up;
//   "Pickups_Auto_Catch_Delay"     once the game time is past the drop time + CoreDef.autoPickupDelay;
//   "Pickups_Auto_Catch_Distance"  once the catcher is farther than CoreDef.autoPickupDistance (a pickup
//                                  left behind is collected; one close by waits to be touched).
// The attempt is made once: a pickup that cannot be caught at that moment is not tried again. The pickups
// controller adds one to a dropped pickup that allows it; a pooled pickup keeps its catcher and is set up
// again at its next drop.
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class Pickup;
class PickupCatcher;

class PickupAutoCatcher final : public CoreBehaviour {
public:
    engine::Ref<Pickup> pickup;
    engine::Ref<PickupCatcher> catcher;
    /// Game time after which the delay rule catches.
    float autoCatchTime = 0.f;
    /// An automatic catch was attempted.
    bool autoCatched = false;

    /// True when any of the three flags is on (asked in the order delay, instant, distance).
    static bool IsFeatureEnabled();

    void Setup(PickupCatcher* pickupCatcher);

    void Awake() override;
    void Update() override;

private:
    void AutoCatch();
};

}  // namespace Tolvane
