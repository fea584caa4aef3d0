#pragma once
// Turns one weapon handler at a limited angular speed towards the nearest enemy within the held weapon's
// auto-aim radius or, with none in reach, towards the direction the character last moved, and decides
// whether its weapon has a target. A precise weapon (`perfectTarget`) has one only once it points exactly
// at the enemy; any other weapon as soon as an enemy is in reach, even while it is still turning.
//
// The aim keeps its rotation without sweep (`lastRotation`) and the last non-zero move between frames,
// so after the character stops it keeps pointing where it last moved. UpdateAim is called by the weapon
// handler every frame, whatever this component's enabled mark.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/player/AimDef.h"

namespace Tolvane {

class AimAuto;

class WeaponAim final : public engine::Behaviour {
public:
    engine::Ref<AimAuto> autoAim;

    template <class V>
    void Fields(V& v) {
        v("autoAim", autoAim);
    }

    void SetAimDef(const AimDef& def) { aimDef_ = def; }
    const AimDef& aimDef() const { return aimDef_; }
    /// The character's velocity; a non-zero one (squared length 1e-10 or more) becomes the aim's
    /// direction when no enemy is in reach.
    void SetMoveDir(const engine::Vector3& dir);
    void UpdateAim();
    /// The enemy's position when one was found at the last update, else the point 10 units ahead.
    const engine::Vector3& GetTarget() const { return target_; }
    bool HasTarget() const { return hasTarget_; }
    /// `q` turned about its own vertical axis by the sweep of the current game time.
    engine::Quaternion Spread(const engine::Quaternion& q) const;
    /// `q` turned about its own vertical axis by `degrees`.
    static engine::Quaternion Rotate(const engine::Quaternion& q, float degrees);

    const engine::Quaternion& lastRotation() const { return lastRotation_; }
    const engine::Vector3& lastValidAimDir() const { return lastValidAimDir_; }

    void Awake() override;

private:
    AimDef aimDef_;
    bool hasTarget_ = false;
    engine::Quaternion lastRotation_{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 moveDir_{0.f};
    engine::Vector3 lastValidAimDir_{0.f, 0.f, 1.f};
    engine::Vector3 target_{0.f};
};

}  // namespace Tolvane
