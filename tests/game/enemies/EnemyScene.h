#pragma once
// A world for enemy tests. The root carries the CoreDefProvider; below it sit the enemy registry, the
// pools, the coloured materials and a level node. The enemy definition activates enemies within 10 units
// and maps 1 to 11 hit points onto scales 1 to 2 and a black-to-white ramp. The target is a still,
// kinematic character on the layer "Player".
//
// Enemy templates are detached trees, as the asset database holds them: a pooled root on the layer
// "Enemy" with AI, Damageable, AIVisualHP, a sphere collider of radius 0.5 and a dynamic body (mass 1,
// no turning from contacts), and a "Body" child that leans and carries the renderer.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AIMaterialsProvider.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/Damageable.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/DeathHandler.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/PickupCatcher.h"
#include "support/LogCapture.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace enemy_test {

using namespace Tolvane;
using Pelk::Toolkit::FX;
using Pelk::Toolkit::Pooling::PooledObject;
using Pelk::Toolkit::Pooling::PoolsManager;
using Pelk::Toolkit::Vibration::VibrationManager;
using testing_support::LogCapture;

inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kGroundZoneLayer = 10;
inline constexpr int kWallLayer = 13;
inline constexpr float kDt = 0.02f;
inline const engine::Quaternion kZeroRotation(0.f, 0.f, 0.f, 0.f);

class EnemyScene : public ::testing::Test {
public:
    EnemyScene() {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        engine::LayerMask::SetLayerName(kGroundZoneLayer, "GroundZone");
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        engine::Physics::ResetLayerCollisionMatrix();
        engine::Time::SetFixedDeltaTime(kDt);
        engine::Random::InitState(7);
        VibrationManager::Enabled = true;
        VibrationManager::LogEnabled = true;
        VibrationManager::lastVibrationFrameTime = -1.f;
        VibrationManager::lastVibrationType = VibrationManager::VibrationType::SMALL;

        enemyMat.name = "EnemyMat";
        aiDef.aiActivationDistance = 10.f;
        aiDef.aiVisualMaxHp = 10.f;
        aiDef.aiVisualMinScale = 1.f;
        aiDef.aiVisualMaxScale = 2.f;
        aiDef.aiColorGradient.keys = {{0.f, engine::Color::Black()}, {1.f, engine::Color::White()}};
        aiDef.aiMat = &enemyMat;
        def.aiDef = &aiDef;

        root = world.CreateGameObject("Core");
        root->AddComponent<CoreDefProvider>()->coreDef = &def;
        engine::GameObject* services = world.CreateGameObject("Services", &root->transform());
        engine::GameObject* parked = world.CreateGameObject("Parked", &root->transform());
        services->SetActive(false);
        registry = services->AddComponent<AIManager>();
        services->AddComponent<PoolsManager>()->poolsContainer = &parked->transform();
        services->AddComponent<AIMaterialsProvider>()->refAIDef = {&aiDef};
        services->SetActive(true);
        level = world.CreateGameObject("Level", &root->transform());
    }
    ~EnemyScene() override {
        engine::LayerMask::ResetNames();
        engine::Physics::ResetLayerCollisionMatrix();
        AI::TestOverlap = false;
    }

    /// A detached enemy template with `hp` hit points (see the header comment).
    engine::GameObject* EnemyTemplate(const std::string& name, std::int32_t hp = 5) {
        auto t = std::make_unique<engine::GameObject>(name);
        t->layer = kEnemyLayer;
        t->AddComponent<PooledObject>();
        auto* ai = t->AddComponent<AI>();
        auto* d = t->AddComponent<Damageable>();
        auto* visual = t->AddComponent<AIVisualHP>();
        t->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* rb = t->AddComponent<engine::Rigidbody>();
        rb->freezeRotation = true;
        rb->isKinematic = true;
        engine::GameObject* body = t->AddChild(std::make_unique<engine::GameObject>("Body"));
        auto* renderer = body->AddComponent<engine::Renderer>();
        ai->damageable = d;
        ai->body = rb;
        ai->leanTransform = &body->transform();
        ai->renderer = renderer;
        ai->maxSpeed = 4.f;
        ai->acceleration = 20.f;
        d->ai = ai;
        d->initHp = hp;
        visual->ai = ai;
        visual->damageable = d;
        visual->renderer = renderer;
        templates.push_back(std::move(t));
        return templates.back().get();
    }

    /// A copy of `enemyTemplate` from its pool under the level, placed, awake and registered.
    AI* Spawn(engine::GameObject* enemyTemplate, const engine::Vector3& position) {
        AI* ai = PoolsManager::InstantiateTemplate(enemyTemplate->GetComponent<AI>(), &level->transform(),
                                                   engine::Vec3::zero, kZeroRotation, false);
        ai->transform()->SetPosition(position);
        ai->gameObject()->SetActive(true);
        ai->Setup();
        return ai;
    }

    /// The still character, kinematic so that the crowd cannot push it.
    Player* MakePlayer(const engine::Vector3& position) {
        engine::GameObject* go = world.CreateGameObject("Player", &level->transform());
        go->layer = kPlayerLayer;
        go->transform().SetPosition(position);
        auto* p = go->AddComponent<Player>();
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return p;
    }

    /// A static wall centred at `centre` with the given size on the plane.
    engine::GameObject* Wall(const engine::Vector3& centre, float sizeX, float sizeZ) {
        engine::GameObject* go = world.CreateGameObject("Wall", &level->transform());
        go->layer = kWallLayer;
        go->transform().SetPosition(centre);
        go->AddComponent<engine::BoxCollider>()->size = {sizeX, 1.f, sizeZ};
        return go;
    }

    /// An effect template that only marks where it plays.
    FX* EffectTemplate(const std::string& name) {
        auto t = std::make_unique<engine::GameObject>(name);
        t->AddComponent<PooledObject>();
        FX* fx = t->AddComponent<FX>();
        templates.push_back(std::move(t));
        return fx;
    }

    /// Copies of `fx` handed out by its pool.
    static std::size_t Played(const FX* fx) {
        const auto& pools = PoolsManager::Instance()->Pools();
        const auto it = pools.find(fx->gameObject()->GetInstanceID());
        return it == pools.end() ? 0u : it->second.usedObjets.size();
    }

    /// Lets the enemies run: play is on and every registered one may move towards `target`.
    void LetLoose(Player* target) {
        registry->CanUpdate = true;
        for (const auto& ai : registry->allAis) {
            if (!ai) continue;
            ai->SetTarget(target);
            ai->CanMove = true;
        }
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kDt);
    }

    LogCapture log;
    AIDef aiDef;
    engine::Material enemyMat;
    CoreDef def;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    engine::World world;
    engine::GameObject* root = nullptr;
    engine::GameObject* level = nullptr;
    AIManager* registry = nullptr;
};

}  // namespace enemy_test
