#pragma once
// Hit points of an enemy and the single entry point for damage from every source (projectiles,
// explosions, the special wave, the pet, damage zones, the end-of-level clean-up).
//
// A hit removes hit points and fires onHit with the damage asked for; it vibrates the phone lightly and
// plays the hit effect tinted by the hit points left. A shield bearer (`RestrictDamageAngle`) blocks hits
// that arrive within `angleNoDamage` degrees of its front, unless the source ignores shields. At 0 hit
// points the enemy is destroyed in the same call: onDestroy(false) fires once and the enemy goes back to
// its pool (or is destroyed when it is not pooled). Negative damage is not filtered: it adds hit points
// and counts as a hit.
//
// Pooled enemies live several lives. A life ends with ForceDestroy; the next one starts when the copy is
// activated again, with full hit points. Between the two every damage call returns 0.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "toolkit/fx/FX.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class AI;

class Damageable final : public engine::Behaviour {
public:
    /// The enemy it belongs to; its definition supplies the hit effect's colours.
    engine::Ref<AI> ai;
    std::int32_t initHp = 1;
    engine::Ref<Pelk::Toolkit::FX> hitFx;
    engine::Ref<Pelk::Toolkit::FX> hitShieldFx;
    engine::Ref<Pelk::Toolkit::FX> destroyFx;
    /// Hits from the front are blocked.
    bool RestrictDamageAngle = false;
    /// Half-width of the blocked front sector, degrees.
    float angleNoDamage = 0.f;

    /// The source transform (may be null) and the damage asked for.
    engine::Event<engine::Transform*, std::int32_t> onHit;
    /// True for a hard destroy (removal without a kill).
    engine::Event<bool> onDestroy;

    template <class V>
    void Fields(V& v) {
        v("ai", ai);
        v("initHp", initHp, engine::Range{1, 1000000});
        v("hitFx", hitFx);
        v("hitShieldFx", hitShieldFx);
        v("destroyFx", destroyFx);
        v("RestrictDamageAngle", RestrictDamageAngle);
        v("angleNoDamage", angleNoDamage, engine::Range{0, 180});
    }

    /// A new life: full hit points.
    void OnEnable() override;

    std::int32_t InitHp() const { return initHp; }
    std::int32_t CurrentHp() const { return currentHp_; }
    /// CurrentHp / initHp (0 when initHp is 0).
    float HpRatio() const;

    /// Removes `damages` hit points (never below 0) and returns how many were removed. `direction` is the
    /// way the hit travels; its vertical part is ignored. A blocked hit, a dead target or a released one
    /// returns 0 and changes nothing.
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform* from, const engine::Vector3& direction,
                             bool ignoreShield);
    /// The same with the direction from `from` to this damageable (none without `from`).
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform* from, bool ignoreShield);
    /// Ends this life now: fires onDestroy(hardDestroy), plays the destruction effect and hands the
    /// enemy back to its pool (destroys it when it is not pooled). Only the first call of a life acts.
    void ForceDestroy(bool hardDestroy);
    /// This life has ended.
    bool destroyed() const { return destroyed_; }

private:
    bool Blocks(const engine::Vector3& direction) const;
    void PlayShieldEffect(const engine::Vector3& direction);
    void PlayHitEffect();

    std::int32_t currentHp_ = 1;
    bool destroyed_ = false;
};

}  // namespace Tolvane
