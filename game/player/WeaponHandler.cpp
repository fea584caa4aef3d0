/*
 * Swaps the weapon copy of one hand and moves it between following the arm and following the aim.
 * Each frame settles the pose first, then updates the aim, then eases the weapon towards its
 * container, and shoots last, so a shot comes after this frame's turn. The position constraint's
 * active flag doubles as the record of the current pose, and a missing weapon ends the frame's
 * work at once.
 */
#include "game/player/WeaponHandler.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/PositionConstraint.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/player/HumanIk.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"

namespace Tolvane {

namespace {

constexpr float kSameRotationDot = 0.999999f;
constexpr float kSamePosition = 1e-5f;
constexpr float kThrownLifetime = 2.f;

}  // namespace

void WeaponHandler::SetWeapon(Weapon* weaponTemplate) {
    if (Weapon* held = weapon.get()) engine::Destroy(held->gameObject());
    weapon = nullptr;
    // Both constraints sit on the weapon's own object and go with it, so their references are
    // dropped together with the weapon's.
    positionContraint = nullptr;
    weaponRotationConstraint = nullptr;
    if (weaponTemplate) {
        Weapon* copy = engine::Instantiate(*weaponTemplate, weaponCont ? weaponCont.get() : transform());
        weapon = copy;
        copy->SetAim(aim.get());
        engine::GameObject* go = copy->gameObject();
        auto* position = go->AddComponent<engine::PositionConstraint>();
        auto* rotation = go->AddComponent<engine::RotationConstraint>();
        position->AddSource({constraintSource, 1.f});
        rotation->AddSource({constraintSource, 1.f});
        positionContraint = position;
        weaponRotationConstraint = rotation;
    }
    // Runs last because it needs the new weapon and constraints in place; with no weapon it
    // returns at once.
    Unconstrain();
}

void WeaponHandler::WeaponFollowArm() {
    if (!weapon) return;
    if (engine::RotationConstraint* r = weaponRotationConstraint.get()) {
        r->rotationOffset = rotationOffset;
        r->constraintActive = true;
    }
    if (engine::PositionConstraint* p = positionContraint.get()) p->constraintActive = true;
    if (HumanIk* ik = humanIk.get()) ik->ikActive = false;
}

void WeaponHandler::ArmFollowWeapon() {
    engine::PositionConstraint* p = positionContraint.get();
    engine::RotationConstraint* r = weaponRotationConstraint.get();
    // After a throw or with an empty hand there are no constraints, and the hand IK is left as it
    // is.
    if (!p || !r) return;
    p->constraintActive = false;
    r->constraintActive = false;
    if (HumanIk* ik = humanIk.get()) ik->ikActive = true;
}

void WeaponHandler::ConstraintCurrentDir() {
    if (!weapon) return;
    // The flag must be set as well as the pose: without it Carried could turn false and the next
    // Update would release the weapon from the arm again.
    forceWeaponFollowArm = true;
    WeaponFollowArm();
    if (WeaponAim* a = aim.get()) a->SetEnabled(false);
}

void WeaponHandler::Unconstrain() {
    if (!weapon) return;
    forceWeaponFollowArm = false;
    ArmFollowWeapon();
    if (WeaponAim* a = aim.get()) {
        a->SetEnabled(true);
        // Turns the aim now rather than waiting for the next Update.
        a->UpdateAim();
    }
}

void WeaponHandler::ThrowWeapon() {
    Weapon* held = weapon.get();
    if (!held) return;
    // The thrown weapon no longer follows the arm.
    if (engine::PositionConstraint* p = positionContraint.get()) p->constraintActive = false;
    if (engine::RotationConstraint* r = weaponRotationConstraint.get()) r->constraintActive = false;
    engine::GameObject* go = held->gameObject();
    go->transform().SetParent(transform()->parent(), true);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->AddForce(throwForce, engine::ForceMode::Impulse);
    engine::Destroy(go, kThrownLifetime);
    // The object lives on for kThrownLifetime, but with the references cleared Update stops easing
    // it and shooting with it.
    weapon = nullptr;
    positionContraint = nullptr;
    weaponRotationConstraint = nullptr;
}

bool WeaponHandler::Carried() {
    if (forceWeaponFollowArm) return true;
    const WeaponAim* a = aim.get();
    const class CoreDef* core = CoreDef();
    const float delay = core ? core->player.armStopAimDelay : 0.f;
    return !(a && a->HasTarget()) && engine::Time::time() - weapon->LastShotTime > delay;
}

void WeaponHandler::Update() {
    Weapon* held = weapon.get();
    if (!held) return;
    engine::PositionConstraint* position = positionContraint.get();
    const bool carried = Carried();
    // Switches only when the wanted pose differs from the active flag, so the pose methods run on
    // a change and not every frame.
    if (carried && position && !position->constraintActive) WeaponFollowArm();
    if (!carried && position && position->constraintActive) ArmFollowWeapon();
    if (WeaponAim* a = aim.get()) a->UpdateAim();

    // Eases only while the constraint is off; an active one places the weapon itself, and the two
    // would compete for the same transform.
    if (!position || !position->constraintActive) {
        const class CoreDef* core = CoreDef();
        const float dt = engine::Time::deltaTime();
        engine::Transform& t = *held->transform();
        if (std::fabs(glm::dot(t.localRotation(), engine::Quat::identity)) <= kSameRotationDot) {
            const float turn = (core ? core->player.armAimRotationSpeed : 0.f) * dt;
            t.SetLocalRotation(engine::Quat::RotateTowards(t.localRotation(), engine::Quat::identity, turn));
        }
        if (glm::length(t.localPosition()) > kSamePosition) {
            // A move speed of 3 at a frame time of 0.02 s covers 0.06 units. Without a CoreDef the
            // speed is 0 and the weapon keeps its offset.
            const float move = (core ? core->player.armAimMoveSpeed : 0.f) * dt;
            t.SetLocalPosition(engine::MoveTowards(t.localPosition(), engine::Vec3::zero, move));
        }
    }
    held->UpdateShoot();
}

}  // namespace Tolvane
