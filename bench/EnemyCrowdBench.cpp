// The chasing crowd: N activated enemies (the game's AI, Damageable and registry, a sphere collider of
// radius 0.5 and a dynamic body each) chase a still character in a walled arena. One frame of the game
// (World::Tick of one fixed step: the registry's physics-step loop, the physics step, the registry's
// frame loop) is timed against bare Box2D stepping the same crowd, set up directly, in the same run (the
// game's frames first, then as many of Box2D's): the same body types and shapes (dynamic circles of mass 1
// that do not turn, a kinematic circle for the character, static boxes for the walls), the same contact
// filtering (a filter reading a 32-layer matrix) and the velocities the enemies ask for (towards the
// character at their top speed), continuous physics off, 8 velocity and 3 position iterations.
//
// Two phases: Approach starts the crowd spread over the arena (no contacts) and times its first second
// as it closes in; Packed starts it packed in a disc around the character and times it pressing inwards.
// The second argument puts the enemies in the crowd solver (1, their body's crowdBody) or leaves them in
// Box2D (0); the third is the crowd solver's thread count.
// Counters: game_ms and box2d_ms per frame, their ratio, us per enemy of the game frame, touching
// contacts per step in each scene (Box2D's; crowd bodies' contacts are not among them), the bodies in
// the crowd solver and heap allocations per game frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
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

namespace {

constexpr float kDt = 0.02f;
constexpr float kSpeed = 5.f;
constexpr float kRadius = 0.5f;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kWallLayer = 13;
constexpr int kWarmupFrames = 5;
constexpr int kSettleFrames = 50;

/// Where the crowd starts, and the arena's half size inside its walls.
struct Layout {
    std::vector<engine::Vector2> enemies;
    float half = 0.f;

    /// A square grid 1.5 apart around the character, clear of it by 3 units.
    static Layout Spread(int n) {
        Layout l;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n) + 16.f)));
        for (int i = 0; static_cast<int>(l.enemies.size()) < n; ++i) {
            const engine::Vector2 p{(static_cast<float>(i % side) - (side - 1) * 0.5f) * 1.5f,
                                    (static_cast<float>(i / side) - (side - 1) * 0.5f) * 1.5f};
            if (glm::length(p) > 3.f) l.enemies.push_back(p);
        }
        l.half = static_cast<float>(side) * 0.75f + 3.f;
        return l;
    }
    /// Rings of touching enemies around the character.
    static Layout Packed(int n) {
        Layout l;
        for (float r = 2.f * kRadius; static_cast<int>(l.enemies.size()) < n; r += 0.87f * 2.f * kRadius) {
            const int around = static_cast<int>(2.f * engine::Mathf::PI * r / (2.f * kRadius));
            for (int k = 0; k < around && static_cast<int>(l.enemies.size()) < n; ++k) {
                const float a = 2.f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(around);
                l.enemies.push_back({r * std::cos(a), r * std::sin(a)});
            }
            l.half = r + 4.f;
        }
        return l;
    }
    /// Centre and half extents of the four walls, 1 unit thick.
    std::array<std::pair<engine::Vector2, engine::Vector2>, 4> Walls() const {
        const float h = half, t = 1.f;
        return {{{{h + t, 0.f}, {t, h + 2.f * t}},
                 {{-h - t, 0.f}, {t, h + 2.f * t}},
                 {{0.f, h + t}, {h + 2.f * t, t}},
                 {{0.f, -h - t}, {h + 2.f * t, t}}}};
    }
};

// ---- the game ----

class GameScene {
public:
    GameScene(const Layout& layout, bool crowd) {
        engine::Time::SetFixedDeltaTime(kDt);
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        engine::Physics::ResetLayerCollisionMatrix();
        aiDef_.aiActivationDistance = 1e4f;
        def_.aiDef = &aiDef_;

        engine::GameObject* root = world_.CreateGameObject("Core");
        root->AddComponent<Tolvane::CoreDefProvider>()->coreDef = &def_;
        registry_ =
            world_.CreateGameObject("Services", &root->transform())->AddComponent<Tolvane::AIManager>();
        engine::GameObject* section = world_.CreateGameObject("Section", &root->transform());
        for (const auto& [centre, halfSize] : layout.Walls()) {
            engine::GameObject* wall = world_.CreateGameObject("Wall", &section->transform());
            wall->layer = kWallLayer;
            wall->transform().SetPosition({centre.x, 0.f, centre.y});
            wall->AddComponent<engine::BoxCollider>()->size = {2.f * halfSize.x, 1.f, 2.f * halfSize.y};
        }
        engine::GameObject* character = world_.CreateGameObject("Character", &section->transform());
        character->layer = kPlayerLayer;
        player_ = character->AddComponent<Tolvane::Player>();
        character->AddComponent<engine::SphereCollider>()->radius = kRadius;
        character->AddComponent<engine::Rigidbody>()->isKinematic = true;

        engine::GameObject* spawner = world_.CreateGameObject("Enemies", &section->transform());
        for (const engine::Vector2& p : layout.enemies) {
            engine::GameObject* go = world_.CreateGameObject("Enemy", &spawner->transform());
            go->SetActive(false);
            go->layer = kEnemyLayer;
            go->transform().SetPosition({p.x, 0.f, p.y});
            auto* ai = go->AddComponent<Tolvane::AI>();
            auto* damageable = go->AddComponent<Tolvane::Damageable>();
            go->AddComponent<engine::SphereCollider>()->radius = kRadius;
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->freezeRotation = true;
            rb->isKinematic = true;
            rb->crowdBody = crowd;
            ai->damageable = damageable;
            ai->body = rb;
            ai->maxSpeed = kSpeed;
            ai->acceleration = 50.f;
            damageable->ai = ai;
            damageable->initHp = 3;
            go->SetActive(true);
            ai->Setup();
            ai->SetTarget(player_);
            ai->CanMove = true;
        }
        registry_->CanUpdate = true;
    }

    void Frame() { world_.Tick(kDt); }
    std::size_t Contacts() { return world_.GetSystem<engine::PhysicsWorld>().touchingContactCount(); }
    std::size_t CrowdBodies() { return world_.GetSystem<engine::PhysicsWorld>().crowdBodyCount(); }

private:
    Tolvane::AIDef aiDef_;
    Tolvane::CoreDef def_;
    engine::World world_;
    Tolvane::AIManager* registry_ = nullptr;
    Tolvane::Player* player_ = nullptr;
};

// ---- the same crowd on Box2D alone ----

class BareScene final : public b2ContactFilter {
public:
    explicit BareScene(const Layout& layout) : world_(b2Vec2(0.f, 0.f)) {
        world_.SetContinuousPhysics(false);
        world_.SetContactFilter(this);
        collides_.fill(0xFFFFFFFFu);
        for (const auto& [centre, halfSize] : layout.Walls()) {
            b2BodyDef def;
            def.position.Set(centre.x, centre.y);
            b2PolygonShape box;
            box.SetAsBox(halfSize.x, halfSize.y);
            AddFixture(world_.CreateBody(&def), box, kWallLayer);
        }
        b2BodyDef characterDef;
        characterDef.type = b2_kinematicBody;
        b2CircleShape circle;
        circle.m_radius = kRadius;
        AddFixture(world_.CreateBody(&characterDef), circle, kPlayerLayer);
        for (const engine::Vector2& p : layout.enemies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(p.x, p.y);
            b2Body* body = world_.CreateBody(&def);
            AddFixture(body, circle, kEnemyLayer);
            b2MassData md;
            body->GetMassData(&md);
            md.mass = 1.f;
            body->SetMassData(&md);
            enemies_.push_back(body);
        }
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return (collides_[Layer(a)] >> Layer(b)) & 1u; }

    void Frame() {
        for (b2Body* b : enemies_) {
            const b2Vec2 p = b->GetPosition();
            const float length = p.Length();
            b->SetLinearVelocity(length > 1e-4f ? (-kSpeed / length) * p : b2Vec2(0.f, 0.f));
        }
        world_.Step(kDt, 8, 3);
    }
    std::size_t Contacts() const {
        std::size_t n = 0;
        for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
        return n;
    }

private:
    static int Layer(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }
    static void AddFixture(b2Body* body, const b2Shape& shape, int layer) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1.f;
        def.userData.pointer = static_cast<std::uintptr_t>(layer);
        body->CreateFixture(&def);
    }

    b2World world_;
    std::array<std::uint32_t, 32> collides_{};
    std::vector<b2Body*> enemies_;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void RunCrowd(benchmark::State& state, const Layout& layout, int untimedFrames) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Physics::SetThreadCount(static_cast<int>(state.range(2)));
    GameScene game(layout, state.range(1) != 0);
    BareScene bare(layout);
    for (int i = 0; i < untimedFrames; ++i) {
        game.Frame();
        bare.Frame();
    }
    double gameTime = 0.0, bareTime = 0.0, gameContacts = 0.0, bareContacts = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    // The game's frames, then as many of Box2D's: each scene steps with its own data in the caches.
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        gameTime += Seconds(t1 - t0);
        state.SetIterationTime(Seconds(t1 - t0));
        gameContacts += static_cast<double>(game.Contacts());
        ++frames;
    }
    for (std::int64_t i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        bare.Frame();
        bareTime += Seconds(std::chrono::steady_clock::now() - t0);
        bareContacts += static_cast<double>(bare.Contacts());
    }
    const double f = static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["game_ms"] = 1e3 * gameTime / f;
    state.counters["box2d_ms"] = 1e3 * bareTime / f;
    state.counters["ratio"] = bareTime > 0.0 ? gameTime / bareTime : 0.0;
    state.counters["us_per_enemy"] = 1e6 * gameTime / f / static_cast<double>(layout.enemies.size());
    state.counters["contacts_game"] = gameContacts / f;
    state.counters["contacts_box2d"] = bareContacts / f;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / f;
    state.counters["crowd_bodies"] = static_cast<double>(game.CrowdBodies());
}

void BM_CrowdApproach(benchmark::State& state) {
    RunCrowd(state, Layout::Spread(static_cast<int>(state.range(0))), kWarmupFrames);
}
void BM_CrowdPacked(benchmark::State& state) {
    RunCrowd(state, Layout::Packed(static_cast<int>(state.range(0))), kSettleFrames);
}

// Enemies, crowd solver (0/1), its threads.
void CrowdArgs(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 10000}) {
        b->Args({n, 0, 1});
        b->Args({n, 1, 1});
        b->Args({n, 1, 4});
    }
}

BENCHMARK(BM_CrowdApproach)
    ->Apply(CrowdArgs)
    ->ArgNames({"enemies", "crowd", "threads"})
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdPacked)
    ->Apply(CrowdArgs)
    ->ArgNames({"enemies", "crowd", "threads"})
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
