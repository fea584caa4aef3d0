#pragma once
// The character's special wave: released with a charge ratio, its front grows in the physics step from 0
// to the definition's final radius for that charge, then `onDone` fires. Hiding the wave hides its
// container (the aim circle). What the wave does to the enemies it passes comes with the special attacks.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class SpecialAttackDef;

class SpecialWave final : public CoreBehaviour {
public:
    /// Holds the aim circle; hiding it hides the wave.
    engine::Ref<engine::Transform> waveContainer;
    /// Raised when a wave reaches its final radius.
    engine::Event<> onDone;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("waveContainer", waveContainer);
    }

    void SetAttackDef(SpecialAttackDef* attackDef) { def_ = attackDef; }
    /// Releases a wave; a wave whose final radius is 0 is done at once.
    void Attack(float ratio, float damagesMult);
    /// minRadius + ratio (clamped to [0, 1]) x (maxRadius - minRadius); 0 without a definition.
    float GetRadius(float ratio) const;
    void SetVisible(bool visible);
    /// One growth step of `dt` seconds.
    void UpdateWave(float dt);

    bool Attacking() const { return attacking_; }
    float currentAttackRadius() const { return radius_; }
    float currentAttackRatio() const { return ratio_; }
    float currentAttackDamagesMult() const { return damagesMult_; }

    void FixedUpdate() override;

private:
    engine::Ref<SpecialAttackDef> def_;
    bool attacking_ = false;
    float radius_ = 0.f;
    float ratio_ = 0.f;
    float damagesMult_ = 1.f;
    float fxRatio_ = 0.f;
};

}  // namespace Tolvane
