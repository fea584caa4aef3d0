#pragma once
// The character's death. Touching anything that carries an enabled DeathZone kills it, unless the zone
// belongs to a damageable thing with no life left (a dying enemy does not kill). Death is ignored while
// the handler is disabled, after it already happened, and while protected: `protectUntil` is a game time,
// -1 for none; god mode sets it to the largest float, a revive to now + respawnProtectionDuration.
#include "engine/core/Event.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class DeathHandler final : public CoreBehaviour {
public:
    /// Game time in seconds until which death is ignored; -1 for none.
    float protectUntil = -1.f;
    engine::Event<> onDie;
    engine::Event<> onRevive;

    bool Dead() const { return dead_; }
    /// Dies now unless protected, disabled or already dead.
    void DieNow();
    /// Back to life, protected for CoreDef::respawnProtectionDuration seconds.
    void Revive();
    void SetGodMode(bool on);
    /// Dies if `other` or a parent carries an enabled DeathZone with life behind it.
    void CheckDeath(engine::GameObject& other);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool dead_ = false;
};

}  // namespace Tolvane
