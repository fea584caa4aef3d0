#include "game/enemies/AICharge.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/FreezeAI.h"

namespace Tolvane {

void AICharge::OnEnable() {
    const int groundZone = engine::LayerMask::NameToLayer("GroundZone");
    layerMask = groundZone >= 0 ? engine::LayerMask::AllExcept(groundZone) : engine::LayerMask::kEverything;
    inCharge = false;
    cooldown = engine::Random::Range(0.1f, initCooldown);
    ShowDangerZone(false);
}

// A charger winds up only while the registry runs its enemies: not before play starts, nor at the end.
void AICharge::Update() {
    const AI* enemy = ai.get();
    if (!enemy || !enemy->activated || inCharge) return;
    const AIManager* registry = AIManager::Instance();
    if (registry && !registry->CanUpdate) return;
    cooldown -= engine::Time::deltaTime();
    if (cooldown <= 0.f) StartCoroutine(Charge());
}

bool AICharge::IsFrozen() const {
    const engine::GameObject* holder = freezeHolder.get();
    return holder && holder->GetComponent<FreezeAI>();
}

engine::Routine AICharge::Charge() {
    if (IsFrozen()) {
        cooldown = initCooldown;
        co_return;
    }
    AI* enemy = ai.get();
    engine::Rigidbody* rb = enemy ? enemy->body.get() : nullptr;
    ShowDangerZone(true);
    UpdateDistanceCharge();
    inCharge = true;
    if (enemy) {
        enemy->updateVelocity = false;
        enemy->CanMove = false;
        enemy->Blocked = true;
        enemy->rotationSpeed = 0.f;
    }
    if (rb) {
        rb->SetVelocity(engine::Vec3::zero);
        rb->isKinematic = true;
    }
    SetOverride(windUpMaterial.get());
    co_await WaitForStartCharge();
    if (inCharge) {
        if (rb) rb->isKinematic = false;
        if (enemy) enemy->Blocked = false;
        SetOverride(chargeMaterial.get());
        if (rb) rb->AddForce(transform()->forward() * strengthCharge, engine::ForceMode::Impulse);
        ShowDangerZone(false);
        co_await WaitForEndCharge();
    }
    StopCharge(inCharge);
}

engine::Routine AICharge::WaitForStartCharge() {
    for (const auto& ps : windupParticles) {
        if (ps) ps->Play();
    }
    float elapsed = 0.f;
    while (elapsed < chargeDelay) {
        co_await engine::WaitForEndOfFrame{};
        if (IsFrozen()) {
            inCharge = false;
            break;
        }
        UpdateDistanceCharge();
        elapsed += engine::Time::deltaTime();
    }
    for (const auto& ps : windupParticles) {
        if (ps) ps->Stop();
    }
}

engine::Routine AICharge::WaitForEndCharge() {
    const engine::Vector3 start = transform()->position();
    float elapsed = 0.f;
    while (elapsed < chargeDuration && glm::distance(start, transform()->position()) < maxDistance) {
        co_await engine::WaitForFixedUpdate{};
        if (IsFrozen()) {
            inCharge = false;
            break;
        }
        elapsed += engine::Time::fixedDeltaTime();
    }
}

void AICharge::StopCharge(bool resetMovement) {
    inCharge = false;
    cooldown = initCooldown;
    ShowDangerZone(false);
    SetOverride(nullptr);
    if (!resetMovement) return;
    if (AI* enemy = ai.get()) {
        enemy->CanMove = true;
        enemy->updateVelocity = true;
        enemy->rotationSpeed = enemy->initRotationSpeed;
    }
}

void AICharge::UpdateDistanceCharge() {
    engine::Transform* self = transform();
    const engine::Vector3 position = self->position();
    const engine::Vector3 forward = self->forward();
    float d = maxDistance;
    if (raycastToUpdateDangerZone) {
        // From just outside the enemy's own body; triggers (zones, pickups) do not stop a dash.
        const engine::Vector3 origin = position + forward * (self->localScale().z / 1.9f);
        if (engine::Physics::RaycastNonAlloc(origin, forward, m_Results, maxDistance, layerMask,
                                             engine::QueryTriggerInteraction::Ignore) > 0) {
            d = std::min(maxDistance, glm::distance(position, m_Results[0].point));
        }
    }
    engine::Transform* bar = chargeWindupVisual.get();
    if (!bar) return;
    const float scaleZ = self->lossyScale().z;
    const float length = scaleZ != 0.f ? d / scaleZ : d;
    const engine::Vector3 s = bar->localScale();
    bar->SetLocalScale({s.x, s.y, length});
    bar->SetLocalPosition({0.f, 0.f, length * 0.5f});
}

void AICharge::ShowDangerZone(bool visible) {
    if (engine::Transform* bar = chargeWindupVisual.get()) bar->gameObject()->SetActive(visible);
}

void AICharge::SetOverride(engine::Material* material) {
    if (AIVisualHP* visual = visualHP.get()) visual->SetOverrideMaterial(material);
}

}  // namespace Tolvane
