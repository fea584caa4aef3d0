#pragma once
// An enemy: registers with the AIManager, chases its target once play lets it move.
#include <cstddef>
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class AIDef;
class Damageable;
class Player;

class AI final : public CoreBehaviour {
public:
    float maxSpeed = 0.f;
    float initRotationSpeed = 500.f;
    float rotationSpeed = 500.f;
    engine::Ref<Damageable> damageable;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<AIDef> forceAIDef;
    std::int32_t forcePickupCount = 0;
    float radiusPickupSpawn = 0.f;

    bool CanMove = false;
    /// Held in place (a kinematic body) by a freeze.
    bool Blocked = false;
    /// Scales the top speed (a slow-down).
    float SpeedRatio = 1.f;
    /// Cleared by behaviours that stop the enemy.
    bool updateVelocity = false;
    bool activated = false;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("maxSpeed", maxSpeed);
        v("initRotationSpeed", initRotationSpeed);
        v("rotationSpeed", rotationSpeed);
        v("damageable", damageable);
        v("body", body);
        v("forceAIDef", forceAIDef);
        v("forcePickupCount", forcePickupCount, engine::Range{0, 100});
        v("radiusPickupSpawn", radiusPickupSpawn);
    }

    /// Registers with the manager (every spawner calls it after placing a new enemy).
    void Setup();
    /// Sets the target and faces it.
    void SetTarget(Player* player);
    Player* Target() const;
    void ResetRotationSpeed() { rotationSpeed = initRotationSpeed; }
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
