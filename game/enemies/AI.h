#pragma once
// An enemy: registers with the AIManager, chases its target once play lets it move.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class AIDef;
class Damageable;
class Player;

class AI : public CoreBehaviour {
public:
    float maxSpeed = 0.f;
    engine::Ref<Damageable> damageable;
    engine::Ref<AIDef> forceAIDef;
    std::int32_t forcePickupCount = 0;
    float radiusPickupSpawn = 0.f;

    bool CanMove = false;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("maxSpeed", maxSpeed);
        v("damageable", damageable);
        v("forceAIDef", forceAIDef);
        v("forcePickupCount", forcePickupCount, engine::Range{0, 100});
        v("radiusPickupSpawn", radiusPickupSpawn);
    }

    /// Registers with the manager (every spawner calls it after placing a new enemy).
    void Setup();
    /// Sets the target and faces it.
    void SetTarget(Player* player);
    Player* Target() const;
    /// `forceAIDef` when set, else the shared one.
    AIDef* GetAIDef();
    /// Per frame, from the manager.
    void ManagedUpdate();
    void OnDestroy() override;

private:
    engine::Ref<Player> target_;
};

}  // namespace Tolvane
