#include "game/enemies/AISplitOnDeath.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreGame.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/player/Player.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {
namespace {

/// How far inside its section's edges a child lands: its body's radius.
constexpr float kChildGroundMargin = 0.5f;

}  // namespace

void AISplitOnDeath::Setup(CoreGame* core) { coreController = core; }

void AISplitOnDeath::Awake() {
    if (Damageable* d = damageable.get()) {
        d->onDestroy.AddListener([self = engine::Ref<AISplitOnDeath>(this)](bool hard) {
            if (AISplitOnDeath* split = self.get()) split->OnDestroyed(hard);
        });
    }
}

void AISplitOnDeath::OnDestroyed(bool hardDestroy) {
    if (hardDestroy || splitData.nbToSpawn <= 0) return;
    AI* childTemplate = splitData.templateToSpawn.get();
    if (!childTemplate) {
        engine::Log::Error("AISplitOnDeath without splitData.templateToSpawn: nothing to split into", this);
        return;
    }
    engine::Transform* self = transform();
    engine::Transform* parent = self->parent();
    const engine::Vector3 centre = self->position();
    const engine::Ref<Player> target = ai ? ai->Target() : nullptr;
    AIManager* registry = AIManager::Instance();
    CoreGame* core = coreController.get();
    const Section* section = gameObject()->GetComponentInParent<Section>(true);
    const GroundGenerator* ground = section ? section->Ground() : nullptr;
    for (std::int32_t i = 0; i < splitData.nbToSpawn; ++i) {
        AI* child = Pelk::Toolkit::Pooling::PoolsManager::InstantiateTemplate(
            childTemplate, parent, engine::Vec3::zero, engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
        if (!child) continue;
        const engine::Vector3 offset = engine::Random::insideUnitSphere();
        engine::Vector3 spot = centre + engine::Vector3(offset.x, 0.f, offset.z);
        if (ground) spot = ground->ClampToGround(spot, kChildGroundMargin);
        child->transform()->SetPosition(spot);
        child->Setup();
        if (core) core->RegisterAiToKill(child);
        if (auto* grandSplit = child->GetComponent<AISplitOnDeath>()) grandSplit->Setup(core);
        if (registry) {
            registry->StartCoroutine(SpawnDelayed(child, target));
        } else {
            child->gameObject()->SetActive(true);
        }
    }
}

engine::Routine AISplitOnDeath::SpawnDelayed(engine::Ref<AI> child, engine::Ref<Player> target) {
    co_await engine::WaitForSeconds{engine::Random::Range(0.01f, 0.1f)};
    AI* ai = child.get();
    const AIManager* registry = AIManager::Instance();
    if (!ai || !registry || !registry->IsRegistered(ai)) co_return;
    ai->SetTarget(target.get());
    ai->CanMove = true;
    ai->gameObject()->SetActive(true);
}

}  // namespace Tolvane
