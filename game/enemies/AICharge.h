#pragma once
// A charging enemy: now and then it stops, shows a danger bar in front of it for a wind-up moment, then
// dashes forward.
//
//   waiting   while activated (near the player) and not charging, `cooldown` runs down; it starts at a
//             random value in [0.1, initCooldown] each time the enemy wakes, then is initCooldown after
//             every charge, so only time spent near the player counts
//   wind-up   still (kinematic, no turning, Blocked), windUpMaterial shown, the danger bar sized every
//             frame (to the first solid obstacle ahead when raycastToUpdateDangerZone, else the full
//             maxDistance) for chargeDelay seconds
//   dash      dynamic again, chargeMaterial shown, an impulse of forward x strengthCharge; ends after
//             chargeDuration seconds of physics steps or maxDistance units from its start
//   back      the enemy moves and turns again, with a full cooldown
// A freeze (a FreezeAI on freezeHolder) at any point ends the cycle without giving movement back: the
// freeze gives it back when it ends. An enemy frozen when its cooldown runs out skips that charge.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Tolvane {

class AI;
class AIVisualHP;

class AICharge final : public engine::Behaviour {
public:
    float initCooldown = 5.f;
    /// Seconds of wind-up.
    float chargeDelay = 0.5f;
    float chargeDuration = 1.f;
    float maxDistance = 30.f;
    /// Impulse of the dash.
    float strengthCharge = 500.f;
    engine::Ref<engine::Material> windUpMaterial;
    engine::Ref<engine::Material> chargeMaterial;
    engine::Ref<AIVisualHP> visualHP;
    engine::Ref<AI> ai;
    /// The object that carries FreezeAI while the enemy is frozen.
    engine::Ref<engine::GameObject> freezeHolder;
    /// The danger bar, a child of the enemy, one unit long along z at scale 1.
    engine::Ref<engine::Transform> chargeWindupVisual;
    bool raycastToUpdateDangerZone = false;
    /// Played through the wind-up.
    std::vector<engine::Ref<engine::ParticleSystem>> windupParticles;

    // Run-time state.
    float cooldown = 5.f;
    bool inCharge = false;
    /// Every layer but "GroundZone".
    std::uint32_t layerMask = 0;
    std::vector<engine::RaycastHit> m_Results = std::vector<engine::RaycastHit>(1);

    template <class V>
    void Fields(V& v) {
        v("initCooldown", initCooldown, engine::Range::AtLeast(0.1));
        v("chargeDelay", chargeDelay, engine::Range::AtLeast(0));
        v("chargeDuration", chargeDuration, engine::Range::AtLeast(0));
        v("maxDistance", maxDistance, engine::Range::AtLeast(0));
        v("strengthCharge", strengthCharge);
        v("windUpMaterial", windUpMaterial);
        v("chargeMaterial", chargeMaterial);
        v("visualHP", visualHP);
        v("ai", ai);
        v("freezeHolder", freezeHolder);
        v("chargeWindupVisual", chargeWindupVisual);
        v("raycastToUpdateDangerZone", raycastToUpdateDangerZone);
        v("windupParticles", windupParticles);
    }

    void OnEnable() override;
    void Update() override;

    /// Ends the cycle: full cooldown, bar hidden, hit-point look back; with `resetMovement` the enemy
    /// moves and turns again.
    void StopCharge(bool resetMovement);
    /// Sizes the danger bar: maxDistance, or the distance to the first solid collider ahead.
    void UpdateDistanceCharge();
    bool IsFrozen() const;

private:
    engine::Routine Charge();
    engine::Routine WaitForStartCharge();
    engine::Routine WaitForEndCharge();
    void ShowDangerZone(bool visible);
    void SetOverride(engine::Material* material);
};

}  // namespace Tolvane
