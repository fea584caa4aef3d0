// The physics step through the engine's API against the same scene built directly on Box2D, measured side
// by side in each iteration: a crowd of N enemies (radius 0.5) chasing a moving point with a velocity change
// per body every step, eight static walls, 200 kinematic trigger projectiles, one overlap-query series
// (radius 5, 10, 15... until 2 found) and 4 rays per step.
//
// Both scenes use the same Box2D set-up (continuous physics off, a contact filter reading a 32-layer
// matrix, projectiles as sensors on dynamic bodies so that they see walls too), so the ratio is the cost of
// the engine layer: transform sync and write-back, field polling, contact bookkeeping and callbacks. The
// iteration time is the API's step; counters give both columns, their ratio and the touching contacts per
// step of each scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Builds one crowd twice, as an ApiScene and as a Box2DScene, and steps the two in turn with a
// clock reading between them. Layout, Advance and DesiredVelocity serve both, so a change there
// reaches both sides, while a change to a body, a query or the step in one scene has to be
// repeated by hand in the other. Each scene counts its own steps, and that count alone places the
// target. The layout is flat: its x and y become x and z in the engine scene and stay x and y in
// Box2D.
constexpr float kDt = 0.02f;
constexpr int kProjectiles = 200;
constexpr float kEnemySpeed = 4.f;
constexpr float kProjectileSpeed = 30.f;
constexpr int kEnemyLayer = 9;
constexpr int kProjectileLayer = 12;
constexpr int kWallLayer = 13;
// 150 steps of 0.02 s are 3 simulated seconds, run before timing so that the crowd has left its
// spawn grid.
constexpr int kWarmupSteps = 150;

// Geometry as a pure function of the crowd size and an index or step, with no random numbers, so
// both scenes start alike and repeated runs do too.
struct Layout {
    float half;  // half size of the arena inside its walls
    // The arena grows with the square root of n, which keeps the density about level for large
    // crowds, and never falls below 20. For n = 250 the formula gives 14.2, so 20 is used; n =
    // 1000 gives about 28.5 and n = 4000 about 56.9.
    explicit Layout(int n) : half(std::max(20.f, std::sqrt(static_cast<float>(n)) * 0.9f)) {}
    // Puts body i in the middle of a cell of a square grid that stays 2 units off the walls. n
    // must be at least 1, since side is a divisor. For n = 250, side is 16 and spacing 36 / 16 =
    // 2.25, so body 0 starts at -16.875 on both axes. Spacing stays above the enemies' diameter of
    // 1 for the sizes registered below.
    engine::Vector2 Spawn(int i, int n) const {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const float spacing = 2.f * (half - 2.f) / static_cast<float>(side);
        return {-half + 2.f + spacing * (static_cast<float>(i % side) + 0.5f),
                -half + 2.f + spacing * (static_cast<float>(i / side) + 0.5f)};
    }
    // Circles the centre at a third of the half size, 0.01 radians per step, so one lap takes
    // about 628 steps. With half = 20 the point moves at about 3.3 units per second and enemies
    // can catch it; at n = 4000 it moves at about 9.5, faster than their 4.
    engine::Vector2 Target(int step) const {
        const float a = 0.5f * kDt * static_cast<float>(step);
        return {half / 3.f * std::cos(a), half / 3.f * std::sin(a)};
    }
    /// Centre and half extents of the eight walls: four around the arena, four pillars inside.
    struct Wall {
        engine::Vector2 centre, halfSize;
    };
    std::array<Wall, 8> Walls() const {
        const float h = half, t = 1.f;
        // Outer walls are 2 thick and centred at h + 1, so their inner faces lie exactly at h.
        // Their half length of h + 2 makes them overlap at the corners and leaves no gap.
        return {{{{h + t, 0.f}, {t, h + 2.f * t}},
                 {{-h - t, 0.f}, {t, h + 2.f * t}},
                 {{0.f, h + t}, {h + 2.f * t, t}},
                 {{0.f, -h - t}, {h + 2.f * t, t}},
                 {{h / 2.f, h / 2.f}, {2.f, 0.5f}},
                 {{-h / 2.f, h / 2.f}, {0.5f, 2.f}},
                 {{h / 2.f, -h / 2.f}, {0.5f, 2.f}},
                 {{-h / 2.f, -h / 2.f}, {2.f, 0.5f}}}};
    }
    // Starting points lie on a circle of radius 0.4 * half, which is 8 for the smallest arena.
    engine::Vector2 ProjectileStart(int i) const {
        const float a = 0.7f * static_cast<float>(i);
        return {0.8f * half * std::cos(a) * 0.5f, 0.8f * half * std::sin(a) * 0.5f};
    }
    engine::Vector2 ProjectileDir(int i) const {
        const float a = 2.39996f * static_cast<float>(i);
        return {std::cos(a), std::sin(a)};
    }
};

/// Next projectile position; bounces off the arena's inner margin.
engine::Vector2 Advance(engine::Vector2 p, engine::Vector2& dir, float half) {
    // One step covers 30 * 0.02 = 0.6 units. The position uses the old direction; a flip below
    // takes effect from the next call.
    engine::Vector2 next = p + dir * (kProjectileSpeed * kDt);
    const float limit = half - 1.f;
    // Each axis flips on its own, and dir is the caller's stored entry, so the bounce persists.
    // With half = 20 the limit is 19: from x = 18.8 heading along +x, next would be 19.4, so dir.x
    // turns negative and x is clamped to 19; the following step gives 18.4.
    if (std::abs(next.x) > limit) dir.x = -dir.x;
    if (std::abs(next.y) > limit) dir.y = -dir.y;
    next = glm::clamp(next, engine::Vector2(-limit), engine::Vector2(limit));
    return next;
}

// Full chase speed straight at the target, whatever the distance. Within 1e-4 of it the result is
// zero, which avoids dividing by a length of zero.
engine::Vector2 DesiredVelocity(engine::Vector2 pos, engine::Vector2 target) {
    const engine::Vector2 d = target - pos;
    const float len = glm::length(d);
    return len > 1e-4f ? d * (kEnemySpeed / len) : engine::Vector2(0.f);
}

// ---- the scene through the engine's API ----

class CrowdDriver final : public engine::Behaviour {
public:
    // The bodies belong to the world's objects; these are plain pointers that hold only while
    // those objects exist.
    std::vector<engine::Rigidbody*> enemies;
    std::vector<engine::Rigidbody*> projectiles;
    // Runs parallel to projectiles, index for index. Advance changes the entries when a projectile
    // bounces.
    std::vector<engine::Vector2> projectileDirs;
    // Allocated once and passed to every overlap query, so the queries need no new result storage
    // per step.
    std::vector<engine::Collider*> results = std::vector<engine::Collider*>(512);
    // ApiScene assigns the real layout before the first step; size 0 only makes the member
    // constructible.
    Layout layout{0};
    int step = 0;
    long found = 0;

    // Box2DScene::Step does the same work in the same order: steer the enemies, move the
    // projectiles, grow the overlap query, cast four rays. Keep the two in line, or the ratio
    // compares different loads.
    void FixedUpdate() override {
        const engine::Vector2 target = layout.Target(step++);
        for (engine::Rigidbody* rb : enemies) {
            const engine::Vector3 p = rb->position();
            const engine::Vector2 v = DesiredVelocity({p.x, p.z}, target);
            // The force is the wanted velocity minus the current one, so the change lands on the
            // wanted value. Wanted (4, 0, 0) with current (3, 0, 1) gives (1, 0, -1).
            rb->AddForce(engine::Vector3(v.x, 0.f, v.y) - rb->velocity(), engine::ForceMode::VelocityChange);
        }
        for (std::size_t i = 0; i < projectiles.size(); ++i) {
            const engine::Vector3 p = projectiles[i]->position();
            const engine::Vector2 next = Advance({p.x, p.z}, projectileDirs[i], layout.half);
            projectiles[i]->MovePosition({next.x, 0.f, next.y});
        }
        const engine::Vector3 centre(target.x, 0.f, target.y);
        // Widens by 5 until at least 2 enemies are found. The second condition ends the search
        // when there are fewer: with half = 20 the last radius tried is 85, the first above 80.
        // Only the final count is added to found.
        for (float r = 5.f;; r += 5.f) {
            const int n = engine::Physics::OverlapSphereNonAlloc(centre, r, results, 1u << kEnemyLayer,
                                                                 engine::QueryTriggerInteraction::Ignore);
            if (n >= 2 || r > 4.f * layout.half) {
                found += n;
                break;
            }
        }
        engine::RaycastHit hit;
        for (const engine::Vector3 dir :
             {engine::Vec3::right, -engine::Vec3::right, engine::Vec3::forward, -engine::Vec3::forward}) {
            // The mask takes in every layer but the projectiles', so rays can stop at enemies and
            // walls.
            found += engine::Physics::Raycast(centre, dir, hit, 50.f, ~(1u << kProjectileLayer)) ? 1 : 0;
        }
    }
};

// Owns the world and everything in it; driver points into that world and is set by the
// constructor.
struct ApiScene {
    engine::World world;
    CrowdDriver* driver = nullptr;

    explicit ApiScene(int n) {
        // The fixed step equals the length that Step passes to Tick, so one tick stands for one
        // physics step, as in the Box2D scene.
        engine::Time::SetFixedDeltaTime(kDt);
        // The matrix is shared by all scenes in the process and the benchmark runs several times,
        // so it is reset before the one exception is set.
        engine::Physics::ResetLayerCollisionMatrix();
        engine::Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
        const Layout layout(n);
        engine::GameObject* root = world.CreateGameObject("Driver");
        driver = root->AddComponent<CrowdDriver>();
        driver->layout = layout;
        for (const Layout::Wall& w : layout.Walls()) {
            engine::GameObject* go = world.CreateGameObject("Wall");
            go->layer = kWallLayer;
            go->transform().SetPosition({w.centre.x, 0.f, w.centre.y});
            // The collider takes full sizes while Layout gives half extents, hence the doubling.
            // SetAsBox in the Box2D scene takes the half extents as they are.
            go->AddComponent<engine::BoxCollider>()->size = {2.f * w.halfSize.x, 1.f, 2.f * w.halfSize.y};
        }
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = world.CreateGameObject("Enemy");
            go->layer = kEnemyLayer;
            const engine::Vector2 p = layout.Spawn(i, n);
            go->transform().SetPosition({p.x, 0.f, p.y});
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->freezeRotation = true;
            go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
            driver->enemies.push_back(rb);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            engine::GameObject* go = world.CreateGameObject("Projectile");
            go->layer = kProjectileLayer;
            const engine::Vector2 p = layout.ProjectileStart(i);
            go->transform().SetPosition({p.x, 0.f, p.y});
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->isKinematic = true;
            auto* c = go->AddComponent<engine::SphereCollider>();
            c->radius = 0.2f;
            c->isTrigger = true;
            driver->projectiles.push_back(rb);
            driver->projectileDirs.push_back(layout.ProjectileDir(i));
        }
    }
    void Step() { world.Tick(kDt); }
    std::size_t Contacts() { return world.GetSystem<engine::PhysicsWorld>().touchingContactCount(); }
};

// ---- the same scene on Box2D alone ----

class Box2DScene final : public b2ContactFilter, public b2ContactListener {
public:
    explicit Box2DScene(int n) : world_(b2Vec2(0.f, 0.f)), layout_(n) {
        world_.SetContinuousPhysics(false);
        world_.SetContactFilter(this);
        world_.SetContactListener(this);
        collides_.fill(0xFFFFFFFFu);
        // Every layer pair collides except projectile with projectile: bit 12 is cleared in row
        // 12. For two different layers, both rows would have to change.
        collides_[kProjectileLayer] &= ~(1u << kProjectileLayer);
        for (const Layout::Wall& w : layout_.Walls()) {
            b2BodyDef def;
            def.position.Set(w.centre.x, w.centre.y);
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(w.halfSize.x, w.halfSize.y);
            AddFixture(body, box, kWallLayer, false);
        }
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            // Dynamic, with rotation fixed to match freezeRotation on the engine's bodies.
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            const engine::Vector2 p = layout_.Spawn(i, n);
            def.position.Set(p.x, p.y);
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            AddFixture(body, circle, kEnemyLayer, false);
            b2MassData md;
            body->GetMassData(&md);
            // Brings the body to mass 1; a circle of radius 0.5 at density 1 has about 0.785.
            // Inertia is scaled first because it needs the old mass, which the next line
            // overwrites.
            md.I *= 1.f / md.mass;
            md.mass = 1.f;
            body->SetMassData(&md);
            enemies_.push_back(body);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            b2BodyDef def;
            // Box2D makes no contact between two bodies when neither is dynamic, so a kinematic
            // projectile would never report a static wall.
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            def.gravityScale = 0.f;
            const engine::Vector2 p = layout_.ProjectileStart(i);
            def.position.Set(p.x, p.y);
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.2f;
            AddFixture(body, circle, kProjectileLayer, true);
            projectiles_.push_back(body);
            dirs_.push_back(layout_.ProjectileDir(i));
        }
    }

    // Replaces Box2D's default category and mask filtering. Row a is shifted by layer b: 9 against
    // 12 yields 1, 12 against 12 yields 0. Box2D may pass the fixtures either way round, so the
    // matrix has to stay symmetric.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return (collides_[Layer(a)] >> Layer(b)) & 1u; }
    void BeginContact(b2Contact*) override { ++events_; }
    void EndContact(b2Contact*) override { ++events_; }

    void Step() {
        const engine::Vector2 target = layout_.Target(step_++);
        for (b2Body* b : enemies_) {
            const engine::Vector2 v = DesiredVelocity({b->GetPosition().x, b->GetPosition().y}, target);
            b->SetLinearVelocity(b2Vec2(v.x, v.y));
            // SetLinearVelocity wakes a body only for a non-zero velocity; this also covers an
            // enemy standing on the target.
            b->SetAwake(true);
        }
        for (std::size_t i = 0; i < projectiles_.size(); ++i) {
            b2Body* b = projectiles_[i];
            const engine::Vector2 next =
                Advance({b->GetPosition().x, b->GetPosition().y}, dirs_[i], layout_.half);
            // The velocity that reaches next in exactly one step: a move of 0.6 over 0.02 s gives
            // 30. Sensors get no collision response, so walls do not hold the projectile back.
            b->SetLinearVelocity((1.f / kDt) * (b2Vec2(next.x, next.y) - b->GetPosition()));
        }
        // The overlap and the rays run before world_.Step, so they see the positions the previous
        // step left behind.
        for (float r = 5.f;; r += 5.f) {
            const int n = Overlap(b2Vec2(target.x, target.y), r);
            if (n >= 2 || r > 4.f * layout_.half) {
                found_ += n;
                break;
            }
        }
        for (const b2Vec2 dir : {b2Vec2(1.f, 0.f), b2Vec2(-1.f, 0.f), b2Vec2(0.f, 1.f), b2Vec2(0.f, -1.f)}) {
            found_ += Ray(b2Vec2(target.x, target.y), dir, 50.f) ? 1 : 0;
        }
        // 8 velocity iterations and 3 position iterations; these counts weigh directly on the
        // measured time.
        world_.Step(kDt, 8, 3);
        for (b2Body* b : projectiles_) b->SetLinearVelocity(b2Vec2(0.f, 0.f));
    }
    // Box2D also lists pairs whose bounding boxes merely overlap, so only those that really touch
    // are counted. Sensor pairs count as well.
    std::size_t Contacts() const {
        std::size_t n = 0;
        for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
        return n;
    }

private:
    // Reads back the layer that AddFixture stored as an integer in the pointer field; it is never
    // an address.
    static int Layer(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

    // Every fixture has to be made here, because filtering and both queries rely on the stored
    // layer, which must be 0 to 31 to index collides_. CreateFixture clones the shape, so callers
    // may pass a local one.
    void AddFixture(b2Body* body, const b2Shape& shape, int layer, bool sensor) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = sensor ? 0.f : 1.f;
        def.isSensor = sensor;
        def.userData.pointer = static_cast<std::uintptr_t>(layer);
        body->CreateFixture(&def);
    }

    // Returns how many enemies touch the circle. QueryAABB only preselects by bounding box, so
    // each candidate still gets an exact distance test.
    int Overlap(const b2Vec2& c, float r) {
        struct Query final : b2QueryCallback {
            b2Vec2 c;
            float r;
            std::vector<b2Fixture*>* out;
            bool ReportFixture(b2Fixture* f) override {
                // Returning true means continue with the next fixture. This check must precede the
                // cast below, which holds because enemy fixtures are all circles.
                if (Layer(f) != kEnemyLayer || f->IsSensor()) return true;
                const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
                const b2Vec2 centre = b2Mul(f->GetBody()->GetTransform(), circle->m_p);
                const float reach = r + circle->m_radius;
                // Squares on both sides avoid a root: for r = 5 and an enemy radius of 0.5, the
                // squared distance is compared with 30.25.
                if (b2DistanceSquared(centre, c) <= reach * reach) out->push_back(f);
                return true;
            }
        } q;
        q.c = c;
        q.r = r;
        q.out = &found_fixtures_;
        // The buffer is reused between calls, so without this a wider query would count the
        // earlier hits again.
        found_fixtures_.clear();
        b2AABB box;
        box.lowerBound = c - b2Vec2(r, r);
        box.upperBound = c + b2Vec2(r, r);
        world_.QueryAABB(&q, box);
        return static_cast<int>(found_fixtures_.size());
    }

    bool Ray(const b2Vec2& from, const b2Vec2& dir, float length) {
        struct Cast final : b2RayCastCallback {
            b2Fixture* hit = nullptr;
            float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
                // Returning -1 makes Box2D ignore this fixture and carry on along the ray. Sensors
                // are reported to ray casts too, so the projectiles have to be dropped by hand.
                if (Layer(f) == kProjectileLayer) return -1.f;
                hit = f;
                // Returning the fraction cuts the ray off at this hit, so later reports can only
                // be nearer and hit ends as the closest fixture.
                return fraction;
            }
        } cast;
        world_.RayCast(&cast, from, from + length * dir);
        return cast.hit != nullptr;
    }

    b2World world_;
    Layout layout_;
    std::array<std::uint32_t, 32> collides_{};
    std::vector<b2Body*> enemies_;
    std::vector<b2Body*> projectiles_;
    std::vector<engine::Vector2> dirs_;
    std::vector<b2Fixture*> found_fixtures_;
    int step_ = 0;
    long events_ = 0;
    long found_ = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both scenes live through the whole run and step alternately, so slow drifts of the machine
// affect the two sums alike.
void BM_CrowdStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ApiScene api(n);
    Box2DScene direct(n);
    for (int i = 0; i < kWarmupSteps; ++i) {
        api.Step();
        direct.Step();
    }
    double apiTime = 0.0, directTime = 0.0;
    double apiContacts = 0.0, directContacts = 0.0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        api.Step();
        // One reading both ends the API's span and starts Box2D's.
        const auto t1 = std::chrono::steady_clock::now();
        direct.Step();
        const auto t2 = std::chrono::steady_clock::now();
        apiTime += Seconds(t1 - t0);
        directTime += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
        // Contacts are counted after the last clock reading, so walking the list adds to neither
        // time.
        apiContacts += static_cast<double>(api.Contacts());
        directContacts += static_cast<double>(direct.Contacts());
        ++steps;
    }
    // At least 1, so that a run without iterations does not divide by zero.
    const double s = static_cast<double>(std::max<std::int64_t>(steps, 1));
    state.counters["api_ms"] = 1e3 * apiTime / s;
    state.counters["box2d_ms"] = 1e3 * directTime / s;
    state.counters["ratio"] = directTime > 0.0 ? apiTime / directTime : 0.0;
    state.counters["contacts_api"] = apiContacts / s;
    state.counters["contacts_box2d"] = directContacts / s;
}
// UseManualTime makes the framework report what SetIterationTime received, the API's step alone;
// the Box2D side appears only in the counters.
BENCHMARK(BM_CrowdStep)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
