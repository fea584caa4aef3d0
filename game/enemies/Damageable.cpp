/*
 * Carries an enemy through one life, from full hit points to a single end. Both TakeDamages
 * overloads lead to the one with a direction, which checks for a finished life, then the shield,
 * then takes the hit points off, tells the listeners, and ends in either ForceDestroy or the hit
 * effect. Listeners run in the middle of this and can change currentHp_ and destroyed_, so both
 * are read again after they return.
 */
#include "game/enemies/Damageable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/AIDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIMaterialsProvider.h"
#include "game/enemies/MaterialMatchAI.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Tolvane {

using Pelk::Toolkit::FX;
using Pelk::Toolkit::Pooling::PooledObject;
using Pelk::Toolkit::Pooling::PoolsManager;
using Pelk::Toolkit::Vibration::VibrationManager;

namespace {

/// `v` on the plane, of unit length, or zero when it is (nearly) vertical or null.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.f;
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : engine::Vec3::zero;
}

}  // namespace

void Damageable::OnEnable() {
    currentHp_ = initHp;
    destroyed_ = false;
}

float Damageable::HpRatio() const {
    // Can exceed 1, as negative damage adds hit points: 12 left of an initial 10 gives 1.2.
    return initHp != 0 ? static_cast<float>(currentHp_) / static_cast<float>(initHp) : 0.f;
}

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform* from, bool ignoreShield) {
    const engine::Vector3 direction = from ? transform()->position() - from->position() : engine::Vec3::zero;
    return TakeDamages(damages, from, direction, ignoreShield);
}

std::int32_t Damageable::TakeDamages(std::int32_t damages, engine::Transform* from,
                                     const engine::Vector3& direction, bool ignoreShield) {
    // Both tests matter: ForceDestroy leaves currentHp_ as it was, so an enemy removed with hit
    // points left is recognised only by destroyed_.
    if (destroyed_ || currentHp_ <= 0) return 0;
    if (RestrictDamageAngle && !ignoreShield && Blocks(direction)) {
        PlayShieldEffect(direction);
        return 0;
    }
    const std::int32_t before = currentHp_;
    currentHp_ = std::max(0, currentHp_ - damages);
    // Fired after the subtraction, so that listeners read the new hit points.
    onHit.Invoke(from, damages);
    VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
    // A listener may have ended this life already (a hit that chains into another kill).
    if (currentHp_ <= 0) {
        // Does nothing if a listener has already ended this life, so onDestroy does not fire
        // twice.
        ForceDestroy(false);
    } else if (!destroyed_) {
        PlayHitEffect();
    }
    // With 3 hit points left, a hit of 5 returns 3, while onHit was told 5.
    return before - currentHp_;
}

bool Damageable::Blocks(const engine::Vector3& direction) const {
    // The hit's direction is reversed to point back at its source. For an enemy facing +z, a hit
    // travelling along -z gives angle 0, and one from behind gives 180.
    const engine::Vector3 towards = -Flat(direction);
    const engine::Vector3 forward = transform()->forward();
    const float lengths = glm::length(forward) * glm::length(towards);
    // Stays 0 when the hit has no horizontal direction, which then counts as coming from straight
    // ahead.
    float angle = 0.f;
    if (lengths >= 1e-15f) {
        // Rounding can push the cosine just past 1, where acos gives NaN and the comparison below
        // would let the hit through.
        angle =
            std::acos(std::clamp(glm::dot(forward, towards) / lengths, -1.f, 1.f)) * engine::Mathf::Rad2Deg;
    }
    return angleNoDamage > angle;
}

void Damageable::PlayShieldEffect(const engine::Vector3& direction) {
    FX* fx = hitShieldFx ? hitShieldFx.get() : hitFx.get();
    if (!fx) return;
    // Played beside the enemy rather than inside it, so that a pooled effect never travels back to the
    // pool with the enemy that blocked.
    FX* copy = fx->PlayInstance(transform(), transform()->parent());
    if (!copy) return;
    const engine::Vector3 back = -Flat(direction);
    copy->transform()->SetRotation(engine::Quat::LookRotation(back, engine::Vec3::up));
    copy->transform()->SetLocalScale(engine::Vec3::one);
}

void Damageable::PlayHitEffect() {
    if (!hitFx) return;
    FX* copy = hitFx->PlayInstance(transform(), transform()->parent());
    if (!copy) return;
    copy->transform()->SetLocalScale(transform()->localScale());
    // Sparks in the colour of the hit points left; debris marked MaterialMatchAI in the enemy's material.
    AIDef* def = ai ? ai->GetAIDef() : nullptr;
    if (!def) return;
    // Measured against the definition's aiVisualMaxHp and not initHp, so enemies sharing a
    // definition show the same colour for the same hit points: 5 left of 20 gives 0.25.
    const float ratio = def->aiVisualMaxHp > 0.f ? static_cast<float>(currentHp_) / def->aiVisualMaxHp : 1.f;
    const engine::Color color = AIMaterialsProvider::GetAiColor(def, ratio);
    AIMaterialsProvider* provider = AIMaterialsProvider::Instance();
    engine::Material* material = provider ? provider->GetMaterial(def, ratio) : nullptr;
    // Kept between calls to save an allocation per hit, and shared by all enemies, so it is
    // cleared before use.
    static std::vector<engine::ParticleSystem*> systems;
    systems.clear();
    copy->gameObject()->GetComponentsInChildren(systems);
    for (engine::ParticleSystem* ps : systems) {
        ps->SetStartColor(color);
        const auto* match = ps->gameObject()->GetComponentInChildren<MaterialMatchAI>();
        if (match && match->renderer && material) match->renderer->SetSharedMaterial(material);
    }
}

void Damageable::ForceDestroy(bool hardDestroy) {
    if (destroyed_) return;
    // Set before the listeners run, so that one which damages or destroys this enemy again gets an
    // immediate return.
    destroyed_ = true;
    onDestroy.Invoke(hardDestroy);
    // Played before the release, while the enemy still has its place and parent.
    FX::TryPlayInstance(destroyFx.get(), transform(), transform()->parent());
    // The enemy's pooled copy is the nearest PooledObject up the tree; anything else is destroyed.
    engine::GameObject* go = gameObject();
    if (auto* pooled = go->GetComponentInParent<PooledObject>(true)) {
        PoolsManager::ReleasePooledObject(pooled);
    } else {
        engine::Destroy(go);
    }
}

}  // namespace Tolvane
