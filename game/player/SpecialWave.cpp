/*
 * Grows a ring outward from its own position and applies the definition's actions to what the ring
 * crosses. While idle, UpdateRatio scales the aim circle; Attack then stores the charge, resets
 * the per-wave state and hands over to UpdateWave, which FixedUpdate drives until the final
 * radius. Each step queries the band between the old and the new radius, filters the colliders
 * through MarkHit and gives the new ones to ApplyTo; the last step raises onDone and then calls
 * OnEnd. The attacking_ flag separates the two phases: UpdateRatio does nothing while it is set,
 * UpdateWave nothing while it is clear.
 */
#include "game/player/SpecialWave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RingRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/FreezeAI.h"
#include "game/enemies/SlowDownAI.h"
#include "game/level/EndGameReward.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackSpawned.h"
#include "game/progression/SpecialAttackDef.h"
#include "toolkit/fx/DelayedDestroy.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

namespace {

using Pelk::Toolkit::DelayedDestroy;
using Pelk::Toolkit::Pooling::PoolsManager;
using Type = SpecialAttackActionType;

const engine::Quaternion kNoRotation{0.f, 0.f, 0.f, 0.f};
// Relative to the final radius: for a final radius of 5, a front at 4.99995 or more counts as
// arrived.
constexpr float kRadiusTolerance = 1e-5f;

/// A pooled (or plain) copy of `source` under `parent`, active, at `position` in the world.
engine::GameObject* Spawn(engine::GameObject* source, engine::Transform* parent,
                          const engine::Vector3& position) {
    engine::GameObject* copy =
        PoolsManager::InstantiateTemplate(source, parent, engine::Vec3::zero, kNoRotation, false);
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    return copy;
}

/// Ends `object` after `delay` seconds, reusing the DelayedDestroy a pooled copy already carries.
void EndAfter(engine::GameObject& object, float delay) {
    DelayedDestroy* timer = object.GetComponent<DelayedDestroy>();
    if (!timer) timer = object.AddComponent<DelayedDestroy>();
    // The delay is written before Restart because a reused timer may still hold the one from its
    // previous use.
    timer->delay = delay;
    timer->Restart();
}

/// The reward on `object` itself. A plain cast: the reward type declares no bases for the engine's type
/// queries (GetComponent).
EndGameReward* RewardOn(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* reward = dynamic_cast<EndGameReward*>(object.GetComponentAt(i))) return reward;
    }
    return nullptr;
}

/// value x multiplier x charge, truncated toward zero, at least 1 (and within the 32-bit range).
std::int32_t WaveDamages(float value, float damagesMult, float ratio) {
    // Multiplied in double, then truncated: 12.5 x 1.5 x 0.5 = 9.375 gives 9, while 3 x 1 x 0.2 =
    // 0.6 truncates to 0 and is raised to 1 below.
    const double raw = std::trunc(static_cast<double>(value) * damagesMult * ratio);
    // Written as a negation so that a NaN product also ends here, before the integer cast.
    if (!(raw >= 1.0)) return 1;
    return raw >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                           : static_cast<std::int32_t>(raw);
}

/// `value` truncated toward zero; 0 when not above 0.
std::int32_t Truncated(float value) {
    if (!(value > 0.f)) return 0;
    // The 32-bit maximum rounds up to 2147483648 as a float, so >= stops each value the cast could
    // not hold.
    return value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(value);
}

}  // namespace

void SpecialWave::Awake() { alreadyHit_.reserve(1024); }

void SpecialWave::SetAttackDef(SpecialAttackDef* attackDef) {
    // The circle is part of the test: a definition that produced no circle, for want of a
    // container or a template, is tried again on the next call.
    if (attackDef == def_.get() && aimCircle_) return;
    def_ = attackDef;
    const engine::Transform* old = aimCircle_.get();
    // Read before the old circle is released. Without one the scale is 0, so the first circle
    // starts as a point and UpdateRatio grows it.
    const float scale = old ? old->localScale().x : 0.f;
    aimCircle_ = nullptr;
    frontRing_ = nullptr;
    engine::Transform* container = waveContainer.get();
    if (!container) return;
    // Collected first, since releasing a child can take it out of the container and shift the
    // indices of those after it.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < container->gameObject()->childCount(); ++i)
        children.push_back(container->gameObject()->GetChild(i));
    for (engine::GameObject* child : children) PoolsManager::ReleaseObject(child);
    engine::GameObject* source = attackDef ? attackDef->waveTemplate.get() : nullptr;
    if (!source) return;
    engine::GameObject* circle =
        PoolsManager::InstantiateTemplate(source, container, engine::Vec3::zero, kNoRotation, false);
    if (!circle) return;
    circle->transform().SetLocalScale(engine::Vector3(scale));
    circle->SetActive(true);
    aimCircle_ = &circle->transform();
    if (engine::RingRenderer* ring = circle->GetComponent<engine::RingRenderer>()) {
        // Follows attacking_, so a definition swapped in the middle of a wave still shows the
        // running front.
        ring->SetEnabled(attacking_);
        frontRing_ = ring;
    }
}

void SpecialWave::UpdateRatio(float ratio) {
    engine::Transform* circle = aimCircle_.get();
    if (attacking_ || !circle) return;
    const float target = GetRadius(ratio);
    float scale = circle->localScale().x;
    // With maxGrowSpeed 10 and a frame of 0.02 s, a circle at 1 aiming for 3 goes to 1.2; aiming
    // for 0.5 it goes there at once.
    if (scale < target) {
        scale = std::min(scale + maxGrowSpeed * engine::Time::deltaTime(), target);
    } else {
        scale = target;
    }
    circle->SetLocalScale(engine::Vector3(scale));
}

void SpecialWave::Attack(float ratio, float damagesMult) {
    ratio_ = ratio;
    damagesMult_ = damagesMult;
    radius_ = 0.f;
    attacking_ = true;
    const SpecialAttackDef* def = def_.get();
    // The share of maxRadius this wave will reach: with radii 2 to 10 and a charge of 0.5, the
    // radius is 6 and the share 0.6. UpdateWave multiplies the speed by it, so it must be set
    // before the first step; a share of 0 makes that step the last.
    fxRatio_ = def && def->maxRadius > 0.f ? GetRadius(ratio) / def->maxRadius : 0.f;
    if (Pelk::Toolkit::FX* fx = def ? def->fx.get() : nullptr) {
        if (Pelk::Toolkit::FX* copy = fx->PlayInstance(transform(), FieldParent())) {
            // Sized from the template's particles, so a pooled copy is not scaled again at every use.
            const auto authored = fx->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
            const auto played = copy->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
            // Systems are paired by their order in the two hierarchies; the smaller count bounds
            // the loop should they differ.
            for (std::size_t i = 0; i < std::min(authored.size(), played.size()); ++i)
                played[i]->startSize = authored[i]->startSize * fxRatio_;
        }
    }
    // Emptied before the first step, which may already mark colliders. clear() keeps the capacity,
    // so later waves reuse the memory.
    alreadyHit_.clear();
    if (engine::RingRenderer* ring = frontRing_.get()) ring->SetEnabled(true);
    // If the wave cannot grow, this call also finishes it: onDone and the end actions then run
    // before Attack returns.
    UpdateWave(0.f);
}

float SpecialWave::GetRadius(float ratio) const {
    const SpecialAttackDef* def = def_.get();
    if (!def) return 0.f;
    return def->minRadius + engine::Mathf::Clamp01(ratio) * (def->maxRadius - def->minRadius);
}

void SpecialWave::SetVisible(bool visible) {
    if (engine::Transform* container = waveContainer.get()) container->gameObject()->SetActive(visible);
}

void SpecialWave::UpdateWave(float dt) {
    if (!attacking_) return;
    const SpecialAttackDef* def = def_.get();
    const float previous = radius_;
    const float speed = def ? def->growSpeed * fxRatio_ : 0.f;
    const float final = GetRadius(ratio_);
    // For growSpeed 20 and a share of 0.6 the speed is 12, so a step of 0.02 s adds 0.24. A final
    // radius of 6 takes 0.5 s, the same as a full wave of 10 at 20.
    float next = previous + speed * dt;
    // A front within a hundred-thousandth of the final radius is there (steps of 0.02 s are not exact in
    // floats), and a wave that cannot grow ends at once rather than holding the weapons forever.
    const bool last = !(next < final * (1.f - kRadiusTolerance)) || !(speed > 0.f);
    // Snapped so that the last query, the ring and the end actions use the exact final radius.
    if (last) next = final;
    radius_ = next;
    if (engine::RingRenderer* ring = frontRing_.get()) ring->radius = next;
    if (def) {
        const int found = engine::Physics::OverlapRingNonAlloc(transform()->position(), previous, next,
                                                               results_, def->collisionLayer.Mask());
        // Measures the front, not the collider's own distance, so colliders found in one step
        // share the same ratio.
        const float radiusRatio = final > 0.f ? next / final : 1.f;
        // Just the first `found` entries belong to this step; the rest of the buffer keeps
        // leftovers of earlier queries.
        for (int i = 0; i < found; ++i) {
            engine::Collider& collider = *results_[static_cast<std::size_t>(i)];
            // A collider is marked even when no action accepts the current ratio. Nothing is lost,
            // as the ratio only rises during a wave.
            if (MarkHit(collider)) ApplyTo(collider, radiusRatio);
        }
    }
    if (!last) return;
    // Cleared before onDone, so listeners see the wave as finished. OnEnd takes the local radius,
    // which stays right even if a listener starts another wave and resets radius_.
    attacking_ = false;
    if (engine::RingRenderer* ring = frontRing_.get()) ring->SetEnabled(false);
    onDone.Invoke();
    OnEnd(final);
}

// The binary search yields both the answer and the insertion point that keeps the ids sorted: 5
// goes between 3 and 8, and a second 5 is refused. Ids are per collider, not per enemy.
bool SpecialWave::MarkHit(const engine::Collider& collider) {
    const std::int64_t id = collider.GetInstanceID();
    const auto at = std::lower_bound(alreadyHit_.begin(), alreadyHit_.end(), id);
    if (at != alreadyHit_.end() && *at == id) return false;
    alreadyHit_.insert(at, id);
    return true;
}

void SpecialWave::ApplyTo(engine::Collider& collider, float radiusRatio) {
    const SpecialAttackDef* def = def_.get();
    if (!def) return;
    engine::GameObject& target = *collider.gameObject();
    const engine::Vector3 centre = transform()->position();
    for (const SpecialAttackAction& action : def->hitActions) {
        // A limit of 0.5 on a wave with final radius 6 lets the action work while the front is at
        // 3 or less.
        if (radiusRatio > action.maxRadiusRatio) continue;
        switch (action.type) {
            case Type::SA_HIT_DAMAGES:
                if (Damageable* damageable = target.GetComponentInParent<Damageable>()) {
                    damageable->TakeDamages(WaveDamages(action.value, damagesMult_, ratio_), transform(),
                                            damageable->transform()->position() - centre, true);
                }
                break;
            case Type::SA_HIT_FREEZE:
            case Type::SA_HIT_STUN:
                // Freeze and stun share one component; the flag tells it which of the two it is.
                target.AddComponent<FreezeAI>()->FreezeNow(action.value, action.type == Type::SA_HIT_FREEZE,
                                                           Truncated(action.value2));
                break;
            case Type::SA_HIT_SPAWN: {
                AI* ai = target.GetComponentInParent<AI>();
                engine::GameObject* source = action.objectTemplate.get();
                if (!ai || !source) break;
                // A child of the enemy where the template places itself.
                engine::GameObject* attached = PoolsManager::InstantiateTemplate(
                    source, ai->transform(), source->transform().localPosition(),
                    source->transform().localRotation(), false);
                if (!attached) break;
                attached->SetActive(true);
                // A `value` of 0 or less starts no timer here.
                if (action.value > 0.f) EndAfter(*attached, action.value);
                break;
            }
            case Type::SA_HIT_PUSH_BACK: {
                AI* ai = target.GetComponentInParent<AI>();
                engine::Rigidbody* body = ai ? ai->body.get() : nullptr;
                if (!body) break;
                engine::Vector3 away = ai->transform()->position() - centre;
                // Only the horizontal offset counts: (3, 2, 4) becomes (3, 0, 4) with length 5, so
                // a `value` of 10 pushes with (6, 0, 8).
                away.y = 0.f;
                const float length = std::sqrt(away.x * away.x + away.z * away.z);
                // An enemy standing on the centre has no direction; a zero vector avoids dividing
                // by almost nothing.
                const engine::Vector3 direction = length > 1e-5f ? away / length : engine::Vec3::zero;
                body->AddForce(direction * action.value, engine::ForceMode::Impulse);
                break;
            }
            case Type::SA_HIT_SLOW_DOWN: {
                SlowDownAI* slow = target.GetComponent<SlowDownAI>();
                if (!slow) slow = target.AddComponent<SlowDownAI>();
                slow->SlowNow(action.value, action.value2);
                break;
            }
            case Type::SA_HIT_GAME_REWARD:
                if (EndGameReward* reward = RewardOn(target)) reward->GetReward();
                break;
            // Handled by OnEnd; among the hit actions this type has no effect.
            case Type::SA_END_SPAWN: break;
        }
    }
}

void SpecialWave::OnEnd(float radius) {
    const SpecialAttackDef* def = def_.get();
    if (!def) return;
    const engine::Vector3 centre = transform()->position();
    engine::Transform* parent = FieldParent();
    for (const SpecialAttackAction& action : def->endActions) {
        engine::GameObject* source = action.objectTemplate.get();
        // For end spawns `value` is the spacing along the circle and a divisor below, so it must
        // be above 0.
        if (action.type != Type::SA_END_SPAWN || !source || !(action.value > 0.f)) continue;
        const float circumference = radius * 2.f * engine::Mathf::PI;
        // One random start for each action; its objects then follow at equal angles.
        float angle = engine::Random::Range(0.f, 2.f * engine::Mathf::PI);
        // Radius 5 gives a circumference of 31.4, and a spacing of 4 gives 7 objects, about 4.49
        // apart. The cap is applied in float, before the cast, so a tiny spacing cannot overflow
        // the int. A circle shorter than the spacing gives 0, and the loop with its division by
        // count is skipped.
        const int count = static_cast<int>(
            std::min(std::trunc(circumference / action.value), static_cast<float>(kMaxEndSpawns)));
        for (int i = 0; i < count; ++i) {
            const engine::Vector3 at =
                centre + engine::Vector3(std::cos(angle) * radius, 0.f, std::sin(angle) * radius);
            if (engine::GameObject* spawned = Spawn(source, parent, at)) {
                // Such an object times its own disappearance, with `value2` as the duration;
                // others get a plain timer, and only when `value2` is above 0.
                if (SpecialAttackSpawned* temporary = spawned->GetComponent<SpecialAttackSpawned>()) {
                    temporary->Setup(gameObject(), action.value2);
                } else if (action.value2 > 0.f) {
                    EndAfter(*spawned, action.value2);
                }
            }
            angle += 2.f * engine::Mathf::PI / static_cast<float>(count);
        }
    }
}

engine::Transform* SpecialWave::FieldParent() const {
    if (const Player* owner = gameObject()->GetComponentInParent<Player>(true))
        return owner->transform()->parent();
    return transform()->parent();
}

void SpecialWave::FixedUpdate() { UpdateWave(engine::Time::deltaTime()); }

}  // namespace Tolvane
