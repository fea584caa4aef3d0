/*
 * Keeps the special attack's gauge and turns it into a wave release and a glow. Time and kills
 * both go through AddPoints, ReadyRatio turns the points into a charge, and TryAttack passes that
 * charge to Attack. Update runs in a fixed order: charge, glow, then the wave's definition and
 * ratio, so all of them see the same frame's gauge. mainAttackDef_ is the attack that charges,
 * while currentAttackDef_ records the one last released, and the two can differ.
 */
#include "game/player/SpecialAttackHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RingRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/Damageable.h"
#include "game/player/Player.h"
#include "game/player/SpecialWave.h"

namespace Tolvane {

namespace {

/// Pulses a second of a full gauge's glow, and the share of the glow the pulse takes away at its lowest.
constexpr float kFullPulseRate = 2.f;
constexpr float kFullPulseDepth = 0.3f;
/// The body's highlight colour is this many times the glow colour, so that it outshines the light.
constexpr float kBodyGlowBoost = 2.f;

/// The halo's material, shared by every character: additive, kept on the playable ground.
engine::Material& HaloMaterial() {
    // Built on first use and kept at one address, which Awake compares to recognise a halo that it
    // owns.
    static engine::Material material = [] {
        engine::Material m;
        m.name = "ChargeGlow";
        m.blendMode = engine::BlendMode::Additive;
        m.EnableKeyword("_DECAL");
        return m;
    }();
    return material;
}

}  // namespace

void SpecialAttackHandler::Awake() {
    player_ = gameObject()->GetComponent<Player>();
    // A copy of a character that was already awake carries its halo: it is taken rather than doubled.
    std::vector<engine::RingRenderer*> rings;
    gameObject()->GetComponents(rings);
    const auto own = std::find_if(rings.begin(), rings.end(), [](const engine::RingRenderer* r) {
        return r->sharedMaterial() == &HaloMaterial();
    });
    engine::RingRenderer* halo =
        own != rings.end() ? *own : gameObject()->AddComponent<engine::RingRenderer>();
    halo->SetSharedMaterial(&HaloMaterial());
    // The radius stays 0 and only the width grows later, which makes the ring a filled disc.
    // Zeroing the width also clears whatever size a copied halo brought along.
    halo->radius = 0.f;
    halo->width = 0.f;
    halo_ = halo;
}

// The points are kept when the definition changes. If 80 points meet a new maximum of 50,
// ReadyRatio clamps the charge to 1.
void SpecialAttackHandler::SetAttackDef(SpecialAttackDef* def) {
    mainAttackDef_ = def;
    if (SpecialWave* wave = specialWave.get()) wave->SetAttackDef(def);
}

float SpecialAttackHandler::ReadyRatio() const {
    if (ForceAtMax) return 1.f;
    const SpecialAttackDef* def = mainAttackDef_.get();
    if (!def) return 0.f;
    // A maximum of 0 or less counts as full, which avoids dividing by zero.
    return def->pointsMax > 0.f ? std::clamp(currentPoints_ / def->pointsMax, 0.f, 1.f) : 1.f;
}

bool SpecialAttackHandler::WaveAttacking() const {
    const SpecialWave* wave = specialWave.get();
    return wave && wave->Attacking();
}

void SpecialAttackHandler::AddPoints(float points) {
    const SpecialAttackDef* def = mainAttackDef_.get();
    if (!def || WaveAttacking()) return;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    currentPoints_ = std::clamp(currentPoints_ + points, 0.f, std::max(def->pointsMax, 0.f));
}

void SpecialAttackHandler::TryAttack() { Attack(ReadyRatio(), DamagesRatio, mainAttackDef_.get()); }

// The wave gets its definition before it starts. The event is raised even when there is no wave,
// and listeners still see the old points because the gauge is emptied last.
void SpecialAttackHandler::Attack(float ratio, float damageMult, SpecialAttackDef* def) {
    currentAttackDef_ = def;
    if (SpecialWave* wave = specialWave.get()) {
        wave->SetAttackDef(def);
        wave->Attack(ratio, damageMult);
    }
    onSpecialAttack.Invoke(ratio);
    currentPoints_ = 0.f;
}

void SpecialAttackHandler::OnKill(AI* ai) {
    const SpecialAttackDef* def = mainAttackDef_.get();
    const Damageable* damageable = ai ? ai->damageable.get() : nullptr;
    if (!def || !damageable || WaveAttacking()) return;
    // Uses the initial hit points, as a killed enemy has none left to count. At 0.5 points per hit
    // point, an enemy that began with 20 adds 10.
    AddPoints(def->pointsPerKillHp * static_cast<float>(damageable->initHp));
}

// The glow is refreshed here at once, because Update returns before reaching it when no attack is
// in use.
void SpecialAttackHandler::SetVisible(bool visible) {
    visible_ = visible;
    if (SpecialWave* wave = specialWave.get()) wave->SetVisible(visible);
    UpdateChargeGlow();
}

float SpecialAttackHandler::ChargeGlow(float ratio, float time) {
    const float charge = engine::Mathf::Clamp01(ratio);
    if (charge < 1.f) return charge;
    // The cosine swings the pulse between 1 and 0. With a full gauge, time 0 gives a strength of 1
    // and time 0.25 gives 0.7, the lowest point.
    const float pulse = 0.5f + 0.5f * std::cos(2.f * engine::Mathf::PI * kFullPulseRate * time);
    return 1.f - kFullPulseDepth * (1.f - pulse);
}

void SpecialAttackHandler::UpdateChargeGlow() {
    // Hiding writes zeros instead of skipping the update, so the last visible glow does not
    // linger.
    const float charge = visible_ ? engine::Mathf::Clamp01(ReadyRatio()) : 0.f;
    const float strength = visible_ ? ChargeGlow(charge, engine::Time::time()) : 0.f;
    // The width spans both sides of the centre line, hence the factor of 2: a radius of 1.4 at
    // half charge gives a width of 1.4 and a reach of 0.7.
    if (engine::RingRenderer* halo = halo_.get()) {
        // A soft disc: the centre line at the feet, the outer edge at the reach.
        halo->width = 2.f * chargeGlowRadius * charge;
        // The colour is copied afresh each time before its alpha is scaled; scaling the stored
        // value would fade it further every frame.
        halo->color = chargeGlowColor;
        halo->color.a *= strength;
    }
    const Player* player = player_.get();
    if (engine::Renderer* body = player ? player->mainRenderer.get() : nullptr) {
        const engine::Color& c = chargeGlowColor;
        body->SetHighlight({c.r * kBodyGlowBoost, c.g * kBodyGlowBoost, c.b * kBodyGlowBoost, 1.f},
                           chargeGlowAmount * strength);
    }
}

void SpecialAttackHandler::Update() {
    SpecialAttackDef* def = mainAttackDef_.get();
    if (!def) return;
    if (started) AddPoints(def->pointsPerSec * engine::Time::deltaTime());
    UpdateChargeGlow();
    SpecialWave* wave = specialWave.get();
    if (!wave) return;
    // The switch back waits until the wave has finished, so a running one keeps its own
    // definition. It precedes UpdateRatio so that the ratio applies to the attack in use.
    if (!wave->Attacking() && wave->def() != def) wave->SetAttackDef(def);
    wave->UpdateRatio(ReadyRatio());
}

}  // namespace Tolvane
