#pragma once
// A pooled shot. It flies straight at `speed` in the physics step, damages the first damageable thing it
// touches and, when it may pass through (`passThrow`), carries its remaining damage on to the next ones.
// Walls and other things without hit points stop it; an enemy already at 0 hit points is flown through
// without effect; a shield that blocks the hit stops it. After stopping (or at the end of its lifetime
// `maxDuration`, when above 0) it hides, stops colliding, fades for `disableDuration` seconds and goes
// back to its pool. Contacts that arrive after it stopped, in the same physics step, are ignored.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class GameObject;
class TrailRenderer;
}  // namespace engine
namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class Projectile final : public engine::Behaviour {
public:
    /// Damage of one projectile before the weapon's ratio.
    std::int32_t damages = 1;
    bool passThrow = false;
    /// World units per second.
    float speed = 30.f;
    engine::Ref<Pelk::Toolkit::FX> launchFx;
    engine::Ref<engine::GameObject> visual;
    engine::Ref<engine::Collider> collider;
    /// Optional ribbon behind the flight; it fades out over `disableDuration` once the flight stops.
    engine::Ref<engine::TrailRenderer> trail;
    /// Fade time between stopping and going back to the pool; also the trail's fade time.
    float disableDuration = 0.2f;
    /// Lifetime in seconds; 0 or less means unlimited.
    float maxDuration = -1.f;
    bool handleCollision = true;
    /// The collider hit, after the damage is dealt.
    engine::Event<engine::Collider*> onHit;

    template <class V>
    void Fields(V& v) {
        v("damages", damages);
        v("passThrow", passThrow);
        v("speed", speed);
        v("launchFx", launchFx);
        v("visual", visual);
        v("collider", collider);
        v("trail", trail);
        v("disableDuration", disableDuration);
        v("maxDuration", maxDuration);
        v("handleCollision", handleCollision);
    }

    /// Starts a flight along `dir` (unit or zero) with `damages` x `damagesRatio` damage, truncated
    /// towards zero.
    void Launch(const engine::Vector3& dir, float damagesRatio);
    void Hit(engine::Collider& other);
    /// Stops the flight and starts the fade.
    void Disable();

    bool disabled() const { return disabled_; }
    std::int32_t remainingDamages() const { return remainingDamages_; }
    const engine::Vector3& speedVect() const { return speedVect_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Vector3 speedVect_{0.f};
    float launchTime_ = 0.f;
    bool disabled_ = true;
    float defaultTrailTime_ = 0.f;
    std::int32_t remainingDamages_ = 0;
    float destroyTime_ = -1.f;
};

}  // namespace Tolvane
