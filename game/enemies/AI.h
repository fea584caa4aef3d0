#pragma once
// An enemy: a simple physical runner updated by the AIManager, once a frame (steering) and once a
// physics step (velocity). It has no per-frame work of its own.
//
// Idle while the target is at or beyond the activation distance (strict comparison): its body is
// kinematic and it stands still. Activated within it: it turns towards the target by at most
// rotationSpeed degrees a second (wandering in random directions while the target is invisible), and
// when CanMove, accelerates along its facing up to maxSpeed; both acceleration and top speed scale with
// SpeedRatio. The body is then dynamic (kinematic while Blocked) and each physics step applies the
// velocity change that brings it to the wanted velocity, so the physics keeps enemies apart. A hit pushes
// the body away from its source and tilts `leanTransform` backwards, recovering at
// hitLeanAngleBackSpeed. Turns go through the body (Rigidbody::SetRotation), and a turn below a tenth of
// a degree is not made: the facing then stays as it was, which a crowd heading for its target needs most
// frames and the eye never sees.
//
// Pooled enemies: an enemy leaves the registry when its object is deactivated (released to its pool) or
// destroyed, and its per-use state (target, CanMove, Blocked, SpeedRatio, speed, lean, wander) is reset
// then; a copy handed out again starts idle, kinematic, with its rotation speed back to
// initRotationSpeed, each time it is activated.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tolvane {

class AIDef;
class AIManager;
class Damageable;
class Player;

class AI final : public CoreBehaviour {
public:
    // The state the registry's loops read every frame and step comes first (few cache lines per enemy);
    // the authored tuning follows, then the rest of the run-time state.
    bool activated = false;
    /// Each physics step applies targetVelocity while set; behaviours that stop the enemy clear it.
    bool updateVelocity = false;
    bool CanMove = false;
    bool Blocked = false;
    engine::Vector3 targetVelocity{0.f};
    float currentSpeed = 0.f;
    float SpeedRatio = 1.f;
    float aiActivationSqrDist = 0.f;
    float currentLeanAngle = 0.f;
    engine::Ref<engine::Rigidbody> body;

private:
    engine::Ref<Player> target_;
    /// The largest turn of one frame (radians) and its cosine and sine, kept while it does not change.
    float turnStep_ = -1.f;
    float turnCos_ = 1.f;
    float turnSin_ = 0.f;

public:
    /// Units per second.
    float maxSpeed = 0.f;
    /// Units per second squared.
    float acceleration = 0.f;
    /// Degrees per second.
    float initRotationSpeed = 500.f;
    float rotationSpeed = 500.f;
    /// Impulse of a hit, away from its source.
    float hitForce = 0.f;
    /// Degrees per second of recovery from a hit's tilt.
    float hitLeanAngleBackSpeed = 0.f;
    /// Degrees of tilt per point of damage.
    float hitLeanAngle = 0.f;
    float hitLeanAngleMax = 0.f;
    /// The body node that tilts.
    engine::Ref<engine::Transform> leanTransform;
    engine::Ref<Damageable> damageable;
    engine::Ref<engine::Renderer> renderer;
    /// Overrides CoreDef.aiDef when set.
    engine::Ref<AIDef> forceAIDef;
    /// Loot on death.
    std::int32_t forcePickupCount = 0;
    float radiusPickupSpawn = 0.f;
    /// Seconds a wander direction lasts at most (at least half of it).
    float randomDirectionDuration = 1.f;

    engine::Vector3 lastHitDir{0.f};
    /// Mask of the layer "Enemy".
    std::uint32_t layer = 0;
    engine::Vector3 lastRandomDir{0.f};
    /// Game time of the next wander direction; -1 before the first.
    float nextRandomDirTime = -1.f;

    /// Only the debug menu switches it: moving enemies hold their speed while another enemy is just ahead.
    static inline bool TestOverlap = false;

    /// Buffer of CheckOverlapOther.
    std::vector<engine::Collider*> results = std::vector<engine::Collider*>(2, nullptr);

    AI() = default;
    AI(const AI& other) = default;
    /// Leaves the registry if still in it (a copy destroyed before it ever woke).
    ~AI() override;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("maxSpeed", maxSpeed, engine::Range::AtLeast(0));
        v("acceleration", acceleration, engine::Range::AtLeast(0));
        v("hitForce", hitForce);
        v("hitLeanAngleBackSpeed", hitLeanAngleBackSpeed, engine::Range::AtLeast(0));
        v("hitLeanAngle", hitLeanAngle, engine::Range::AtLeast(0));
        v("hitLeanAngleMax", hitLeanAngleMax, engine::Range{0, 90});
        v("leanTransform", leanTransform);
        v("damageable", damageable);
        v("body", body);
        v("renderer", renderer);
        v("forceAIDef", forceAIDef);
        v("forcePickupCount", forcePickupCount, engine::Range{0, 100});
        v("radiusPickupSpawn", radiusPickupSpawn, engine::Range::AtLeast(0));
        v("initRotationSpeed", initRotationSpeed, engine::Range::AtLeast(0));
        v("rotationSpeed", rotationSpeed, engine::Range::AtLeast(0));
        v("randomDirectionDuration", randomDirectionDuration, engine::Range::AtLeast(0.01));
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Registers with the manager (every spawner calls it after placing a new enemy).
    void Setup();
    /// Sets the target and faces it.
    void SetTarget(Player* player);
    Player* Target() const;
    void SetRotationSpeed(float degreesPerSecond) { rotationSpeed = degreesPerSecond; }
    void ResetRotationSpeed() { rotationSpeed = initRotationSpeed; }
    /// `forceAIDef` when set, else CoreDef.aiDef.
    AIDef* GetAIDef();

    /// Listener of the damageable's hits: push and tilt.
    void OnHit(engine::Transform* from, std::int32_t damages);
    /// True when another enemy's collider lies in a circle of radius 0.5 centred 0.5 ahead along `delta`.
    bool CheckOverlapOther(const engine::Vector3& delta);
    /// The wander direction, drawn again when its time has come.
    engine::Vector3 UpdateRandomDir();
    /// Activation, steering and speed (see the header comment).
    void UpdateBody();
    /// Moves the hit tilt back towards 0.
    void HitLean();
    /// Per frame, from the manager: UpdateBody when there is a target.
    void ManagedUpdate();
    /// Per physics step, from the manager, activated enemies only.
    void ManagedFixedUpdate();

private:
    friend class AIManager;
    static constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

    void Leave();

    /// Where the manager holds this enemy, checked against the entry (a copy's values are harmless).
    engine::Ref<AIManager> registry_;
    std::size_t registryIndex_ = kNotRegistered;
};

}  // namespace Tolvane
