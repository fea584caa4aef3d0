#pragma once
// An enemy: registers with the AIManager, chases its target once play lets it move.
#include <cstddef>
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class AIDef;
class Damageable;
class Player;

class AI final : public CoreBehaviour {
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
    friend class AIManager;
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

    engine::Ref<Player> target_;
    /// Where the manager holds this enemy; checked against the entry, so a copy's stale value is harmless.
    std::size_t registryIndex_ = kNotRegistered;
};

}  // namespace Tolvane
