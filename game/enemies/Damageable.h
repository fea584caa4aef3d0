#pragma once
// Hit points of an enemy and its single damage entry point. A shield bearer (`RestrictDamageAngle`)
// blocks hits arriving within `angleNoDamage` degrees of its front, unless the source ignores shields.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class AI;

class Damageable final : public engine::Behaviour {
public:
    engine::Ref<AI> ai;
    std::int32_t initHp = 1;
    bool RestrictDamageAngle = false;
    /// Half-width of the blocked front sector, degrees.
    float angleNoDamage = 0.f;

    /// The source transform and the damage asked for.
    engine::Event<engine::Transform*, std::int32_t> onHit;
    /// True for a hard destroy (removal without a kill).
    engine::Event<bool> onDestroy;

    template <class V>
    void Fields(V& v) {
        v("ai", ai);
        v("initHp", initHp);
        v("RestrictDamageAngle", RestrictDamageAngle);
        v("angleNoDamage", angleNoDamage);
    }

    void Awake() override { currentHp_ = initHp; }

    std::int32_t CurrentHp() const { return currentHp_; }
    float HpRatio() const {
        return initHp != 0 ? static_cast<float>(currentHp_) / static_cast<float>(initHp) : 0.f;
    }
    /// Removes up to `damages` hit points and returns how many were removed; at 0 the enemy is destroyed.
    /// `direction` is the way the hit travels (its vertical part is ignored); a blocked hit or a dead
    /// target returns 0 and changes nothing.
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform* from, const engine::Vector3& direction,
                             bool ignoreShield);
    /// The same with the direction from `from` to this enemy (none without `from`).
    std::int32_t TakeDamages(std::int32_t damages, engine::Transform* from, bool ignoreShield);
    /// Destroys now: raises onDestroy(hardDestroy) once and removes the object.
    void ForceDestroy(bool hardDestroy);
    bool destroyed() const { return destroyed_; }

private:
    std::int32_t currentHp_ = 1;
    bool destroyed_ = false;
};

}  // namespace Tolvane
