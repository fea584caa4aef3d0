#pragma once
// The character's special wave.
//
// Idle, it shows an aim circle (a copy of the definition's waveTemplate under `waveContainer`) whose
// uniform scale is the radius a release would reach: UpdateRatio grows it towards that radius by at most
// maxGrowSpeed units a second and shrinks it at once. Released (Attack), its front grows every physics
// step from 0 to the final radius GetRadius(charge) at growSpeed x (final / maxRadius) units a second,
// so every wave lasts maxRadius / growSpeed seconds; the aim circle stays as it was meanwhile. A
// RingRenderer on the aim circle's root object is the front's ring: hidden while idle, it shows the front
// at its radius, step by step, while a wave runs.
//
// Each step acts on the colliders of the definition's layer that the front crossed: those touching the
// new front whose centre lies strictly beyond the previous one, once each per wave (`alreadyHit`). An
// enemy that walks in behind the front is not reached. The hit actions apply in order, each only while
// the front is within its maxRadiusRatio of the final radius. At the final radius `onDone` fires, then
// the end actions ring the final circle with objects.
//
// What the wave leaves on the field (the release effect, end spawns) goes under the container of the
// character that carries the wave (its parent's parent's ... the Player's parent), so it stays where it
// was released and goes with the level's clean-up; a wave outside any character uses its own parent.
//
// A step queries at most 512 colliders (the nearest ones the front crossed); more in one step are not
// seen. Steps allocate nothing once `alreadyHit` has grown to the largest crowd a wave reached.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RingRenderer.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class Collider;
}

namespace Tolvane {

class SpecialAttackDef;

class SpecialWave final : public CoreBehaviour {
public:
    static constexpr std::size_t kResultsSize = 512;
    /// Most objects one end action rings the circle with.
    static constexpr int kMaxEndSpawns = 1000;

    /// Holds the aim circle; hiding it hides the circle.
    engine::Ref<engine::Transform> waveContainer;
    /// Units per second at which the aim circle may grow.
    float maxGrowSpeed = 10.f;
    /// Raised when a wave reaches its final radius.
    engine::Event<> onDone;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("waveContainer", waveContainer);
        v("maxGrowSpeed", maxGrowSpeed);
    }

    /// Makes `attackDef` the wave's definition and replaces the aim circle by a copy of its template,
    /// keeping the circle's scale. Giving the current definition again keeps the circle.
    void SetAttackDef(SpecialAttackDef* attackDef);
    SpecialAttackDef* def() const { return def_.get(); }
    /// The aim circle's target while idle (see the header comment); nothing while a wave runs.
    void UpdateRatio(float ratio);
    /// Releases a wave with charge `ratio` and damage multiplier `damagesMult`, playing the definition's
    /// effect sized to it, and runs a first step of 0 s.
    void Attack(float ratio, float damagesMult);
    /// minRadius + ratio (clamped to [0, 1]) x (maxRadius - minRadius); 0 without a definition.
    float GetRadius(float ratio) const;
    void SetVisible(bool visible);
    /// One growth step of `dt` seconds (the physics step calls it).
    void UpdateWave(float dt);
    /// The hit actions on a collider reached at `radiusRatio` of the final radius.
    void ApplyTo(engine::Collider& collider, float radiusRatio);
    /// The end actions around a final circle of `radius`.
    void OnEnd(float radius);

    bool Attacking() const { return attacking_; }
    engine::Transform* aimCircle() const { return aimCircle_.get(); }
    /// The ring of the aim circle that shows the front, if its template has one.
    engine::RingRenderer* frontRing() const { return frontRing_.get(); }
    float currentAttackRadius() const { return radius_; }
    float currentAttackRatio() const { return ratio_; }
    float currentAttackDamagesMult() const { return damagesMult_; }
    float currentAttackFxRatio() const { return fxRatio_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    /// Where the wave leaves objects on the field (see the header comment).
    engine::Transform* FieldParent() const;
    /// Marks `collider` reached; false when it already was this wave.
    bool MarkHit(const engine::Collider& collider);

    engine::Ref<SpecialAttackDef> def_;
    engine::Ref<engine::Transform> aimCircle_;
    engine::Ref<engine::RingRenderer> frontRing_;
    bool attacking_ = false;
    float radius_ = 0.f;
    float ratio_ = 0.f;
    float damagesMult_ = 1.f;
    float fxRatio_ = 0.f;
    std::vector<engine::Collider*> results_ = std::vector<engine::Collider*>(kResultsSize, nullptr);
    /// Instance ids of the colliders reached by the running wave, sorted (ids are never reused).
    std::vector<std::int64_t> alreadyHit_;
};

}  // namespace Tolvane
