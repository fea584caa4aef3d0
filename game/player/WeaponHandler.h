#pragma once
// One hand of the character and the weapon copy it holds. The weapon is either in the aiming pose (it
// eases to its container's origin, so it points where the handler's aim turns it, and the hand follows it
// by inverse kinematics) or in the carried pose (position and rotation constraints put it on the arm node
// `constraintSource`, turned by `rotationOffset`, hand IK off). Each frame the carried pose is wanted
// while forced (`forceWeaponFollowArm`, the weapons are locked) or when the aim has no target and the last
// shot is older than PlayerDef::armStopAimDelay; a target brings the aiming pose back at once.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class PositionConstraint;
class RotationConstraint;
class Transform;
}  // namespace engine

namespace Tolvane {

class HumanIk;
class Weapon;
class WeaponAim;

class WeaponHandler final : public CoreBehaviour {
public:
    /// The held weapon copy, or none.
    engine::Ref<Weapon> weapon;
    engine::Ref<WeaponAim> aim;
    /// Impulse given to the weapon when it is thrown away.
    engine::Vector3 throwForce{0.f};
    /// Parent of the weapon copy.
    engine::Ref<engine::Transform> weaponCont;
    /// The arm node the weapon follows in the carried pose.
    engine::Ref<engine::Transform> constraintSource;
    /// Euler degrees of the weapon relative to the arm node in the carried pose.
    engine::Vector3 rotationOffset{0.f};
    engine::Ref<HumanIk> humanIk;
    bool forceWeaponFollowArm = false;
    engine::Ref<engine::RotationConstraint> weaponRotationConstraint;
    engine::Ref<engine::PositionConstraint> positionContraint;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("weapon", weapon);
        v("aim", aim);
        v("throwForce", throwForce);
        v("weaponCont", weaponCont);
        v("constraintSource", constraintSource);
        v("rotationOffset", rotationOffset);
        v("humanIk", humanIk);
    }

    /// Destroys the held copy and holds a new copy of `weaponTemplate` (none: holds nothing), in the
    /// aiming pose.
    void SetWeapon(Weapon* weaponTemplate);
    /// Locks the weapon to the arm (forced carried pose) and marks the aim disabled.
    void ConstraintCurrentDir();
    /// Frees the weapon (aiming pose), marks the aim enabled and updates it at once.
    void Unconstrain();
    /// Aiming pose: constraints off, hand IK on.
    void ArmFollowWeapon();
    /// Carried pose: constraints on with the rotation offset, hand IK off.
    void WeaponFollowArm();
    /// Throws the weapon away: it leaves the hand with a rigid body and `throwForce`, and goes 2 s later.
    /// For animation events; no game logic calls it.
    void ThrowWeapon();

    void Update() override;

private:
    bool Carried();
};

}  // namespace Tolvane
