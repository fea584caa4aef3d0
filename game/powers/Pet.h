#pragma once
// A companion that follows its player, runs at the nearest enemy, bites it and comes back. It moves by
// setting its body's requested velocity; the tuning is CoreDef.pets, shared by every pet.
//
// Every frame, with a target:
//   - resting after a bite while game time - lastAttackTime < attackDelay / RageRatio (a resting pet keeps
//     its last requested velocity; lastAttackTime starts at 0);
//   - not chasing and not resting: looks for the enemy nearest to itself within attackAimRadius x
//     RageRatio, else the one nearest to the player within it (the player's AimHelper lists them);
//   - chasing: gives up after attackDuration seconds; within attackRadius + half the enemy's x scale it
//     bites (RageRatio x attackDamages, truncated, shields count) and stops; otherwise runs at it at
//     attackSpeed x RageRatio;
//   - otherwise follows: still within minDist, faster with the horizontal distance up to maxSpeed x
//     RageRatio at maxDist, and beyond maxDistTeleport it jumps teleportDist behind the player when that
//     spot is valid ground (ValidPosition), trying again on later frames;
//   - "MoveSpeed" on its animator is the body's speed.
// The pet rage buff sets RageRatio while it runs and plays buffRageFx. A pet listens to its player's
// buffs from Setup until it goes.
#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/powers/IBuffListener.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

class AI;
class BodyCharacterController;
class Player;

class Pet final : public CoreBehaviour, public IBuffListener {
public:
    using Bases = engine::BasesOf<Pet, CoreBehaviour, IBuffListener>;

    engine::Ref<BodyCharacterController> charac;
    engine::Ref<engine::Animator> anim;
    /// Rage particles ("Buff FX").
    engine::Ref<Pelk::Toolkit::FX> buffRageFx;

    /// The rage buff's value while it runs.
    float RageRatio = 1.f;
    engine::Ref<Player> target;
    /// The enemy being chased.
    engine::Ref<AI> currentAttacking;
    float currentAttackStartTime = 0.f;
    /// Game time of the last bite.
    float lastAttackTime = 0.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("charac", charac);
        v("anim", anim);
        v("buffRageFx", buffRageFx);
    }

    /// Follows `player` and listens to its buffs; with `teleport` it is put behind the player at once.
    void Setup(Player* player, bool teleport);
    /// A sphere of radius 1 around `position` touches a collider on "GroundZone" (triggers count) and no
    /// solid scenery: no collider on the default layer or on "Wall", where this game's walls and props
    /// are (triggers do not count).
    static bool ValidPosition(const engine::Vector3& position);
    /// Behind the player by teleportDist, when `force` or the spot is valid; the body stops there.
    void TeleportNearTarget(bool force);

    void StartBuff(BuffDef* buff) override;
    void StopBuff(BuffDef* buff) override;

    bool Resting();

    void Update() override;
    void OnDestroy() override;

private:
    void TryNewAttack();
    void UpdateAttack();
    void DamageAi(AI& ai);
    void UpdateFollowTarget();
    void RequestVelocity(const engine::Vector3& velocity);
    void Face(const engine::Vector3& direction);
    void StopListening();
};

}  // namespace Tolvane
