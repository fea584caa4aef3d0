// The crowd solver against bare Box2D on the same crowd, side by side in each iteration: N circles
// (radius 0.5, mass 1) chasing a fixed point at 4 units/s with a velocity change per body every step, in a
// walled section (walls 4 units thick) with pillars (two boxes, one turned; a circle; a lying capsule).
// The crowd starts spread over the whole section, 1.2 units apart; the point is 0.3 of the way from the
// centre to the right wall.
//
// BM_CrowdApproaching measures steps 20 to 70, while the crowd runs in; BM_CrowdPacked measures steps
// after 700, once it has packed into a disc about 50 layers deep, pressed against the right wall and the
// pillars (the packed scenes are kept between repetitions, which go on stepping them).
//
// Columns (counters): ms per step of the crowd solver on 1 and 4 threads (crowd1_ms, crowd4_ms; the
// benchmark's time is crowd1_ms) and of Box2D 2.4.1 (box2d_ms: continuous physics off, 8 velocity and 3
// position iterations, default friction); the steering of all three crowds before the steps, not in the
// step times (steer_ms); penetration of overlapping crowd pairs as a share of the radius, mean and max
// (pen_mean_r, pen_max_r for the crowd solver; b2_pen_mean_r, b2_pen_max_r for Box2D), the deepest crowd
// body into a static collider (wall_pen_r, b2_wall_pen_r), the bodies whose centre is inside a static
// collider (inside, b2_inside): measured after every step, the mean averaged, the rest the worst step;
// identical (1 when the 1- and 4-thread states are bit-identical at the end) and heap allocations per
// crowd step (allocs_per_step).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/ShapeMath.h"

namespace {

using engine::Vector2;
namespace crowd = engine::crowd;

constexpr float kDt = 0.02f;
constexpr float kRadius = 0.5f;
constexpr float kSpeed = 4.f;
constexpr float kWall = 2.f;  // half thickness
constexpr int kApproachWarmup = 20;
constexpr int kPackedWarmup = 700;
constexpr int kMeasuredSteps = 50;

struct Layout {
    float half;
    Vector2 target;
    std::vector<crowd::Shape> statics;
    std::vector<Vector2> spawns;

    explicit Layout(int n) {
        // A square lattice 1.2 apart over the section, with room for the points the pillars take.
        const int side = static_cast<int>(std::ceil(std::sqrt(1.04 * n))) + 1;
        half = 0.6f * static_cast<float>(side);
        target = {0.3f * half, 0.f};
        const float s = std::sqrt(static_cast<float>(n)) / 100.f;
        const float h = half, t = kWall;
        statics = {
            crowd::Shape::Box({h + t, 0.f}, {t, h + 2.f * t}),
            crowd::Shape::Box({-h - t, 0.f}, {t, h + 2.f * t}),
            crowd::Shape::Box({0.f, h + t}, {h + 2.f * t, t}),
            crowd::Shape::Box({0.f, -h - t}, {h + 2.f * t, t}),
            crowd::Shape::Box(target + Vector2(-10.f, 8.f) * s, {1.f, 1.f}, 0.5f),
            crowd::Shape::Box(target + Vector2(2.f, 14.f) * s, {3.f, 0.5f}),
            crowd::Shape::Circle(target + Vector2(8.f, -9.f) * s, 1.5f),
            crowd::Shape::Capsule(target + Vector2(-12.f, -6.f) * s, target + Vector2(-7.f, -12.f) * s, 0.8f),
        };
        for (int i = 0; i < side * side && static_cast<int>(spawns.size()) < n; ++i) {
            const Vector2 p{-h + 0.6f + 1.2f * static_cast<float>(i % side),
                            -h + 0.6f + 1.2f * static_cast<float>(i / side)};
            bool clear = true;
            for (const crowd::Shape& st : statics)
                clear &= crowd::DistanceToShape(st, p).distance > kRadius + 0.05f;
            if (clear) spawns.push_back(p);
        }
    }
    Vector2 Desired(Vector2 p) const {
        const Vector2 d = target - p;
        const float len = glm::length(d);
        return len > 1e-3f ? d * (kSpeed / len) : Vector2(0.f);
    }
};

struct Quality {
    double penMean = 0.0, penMax = 0.0, wallPen = 0.0;
    int inside = 0;
    /// Sums the means and keeps the worst of the rest, step after step.
    void Add(const Quality& o) {
        penMean += o.penMean;
        penMax = std::max(penMax, o.penMax);
        wallPen = std::max(wallPen, o.wallPen);
        inside = std::max(inside, o.inside);
    }
};

/// Overlaps of a set of circle centres among themselves and with the statics.
Quality Measure(const std::vector<Vector2>& ps, const Layout& layout) {
    Quality q;
    const float cell = 2.f * kRadius;
    const float lo = -layout.half - 1.f;
    const int cols = static_cast<int>((2.f * layout.half + 2.f) / cell) + 1;
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(cols * cols));
    auto cellOf = [&](Vector2 p) {
        const int x = std::clamp(static_cast<int>((p.x - lo) / cell), 0, cols - 1);
        const int y = std::clamp(static_cast<int>((p.y - lo) / cell), 0, cols - 1);
        return std::pair{x, y};
    };
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const auto [x, y] = cellOf(ps[i]);
        cells[static_cast<std::size_t>(y * cols + x)].push_back(static_cast<int>(i));
    }
    double sum = 0.0;
    long pairs = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const auto [x, y] = cellOf(ps[i]);
        for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, cols - 1); ++yy) {
            for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, cols - 1); ++xx) {
                for (const int j : cells[static_cast<std::size_t>(yy * cols + xx)]) {
                    if (j <= static_cast<int>(i)) continue;
                    const double d = glm::length(ps[static_cast<std::size_t>(j)] - ps[i]);
                    if (d >= 2.0 * kRadius) continue;
                    const double pen = (2.0 * kRadius - d) / kRadius;
                    sum += pen;
                    q.penMax = std::max(q.penMax, pen);
                    ++pairs;
                }
            }
        }
        for (const crowd::Shape& st : layout.statics) {
            const float d = crowd::DistanceToShape(st, ps[i]).distance;
            if (d < kRadius) q.wallPen = std::max(q.wallPen, static_cast<double>(kRadius - d) / kRadius);
            if (d < 0.f) ++q.inside;
        }
    }
    q.penMean = pairs > 0 ? sum / static_cast<double>(pairs) : 0.0;
    return q;
}

// ---- the crowd solver ----

class CrowdScene {
public:
    CrowdScene(const Layout& layout, int threads) : layout_(layout) {
        crowd::WorldDef def;
        def.radius = kRadius;
        def.boundsMin = Vector2(-layout.half - 2.f * kWall);
        def.boundsMax = Vector2(layout.half + 2.f * kWall);
        def.threads = threads;
        world_ = std::make_unique<crowd::CrowdWorld>(def);
        for (const crowd::Shape& s : layout.statics) {
            crowd::StaticDef sd;
            sd.shape = s;
            world_->CreateStatic(sd);
        }
        for (const Vector2 p : layout.spawns) {
            crowd::BodyDef bd;
            bd.position = p;
            ids_.push_back(world_->CreateBody(bd));
        }
    }
    void Steer() {
        for (const crowd::BodyId id : ids_)
            world_->ApplyVelocityChange(id, layout_.Desired(world_->Position(id)) - world_->Velocity(id));
    }
    void Step() { world_->Step(kDt); }
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> ps;
        for (const crowd::BodyId id : ids_) ps.push_back(world_->Position(id));
        return ps;
    }
    std::uint64_t Hash() const { return world_->StateHash(); }

private:
    const Layout& layout_;
    std::unique_ptr<crowd::CrowdWorld> world_;
    std::vector<crowd::BodyId> ids_;
};

// ---- bare Box2D ----

class Box2DScene {
public:
    explicit Box2DScene(const Layout& layout) : world_(b2Vec2(0.f, 0.f)), layout_(layout) {
        world_.SetContinuousPhysics(false);
        b2BodyDef staticDef;
        b2Body* ground = world_.CreateBody(&staticDef);
        for (const crowd::Shape& s : layout.statics) {
            b2FixtureDef fd;
            if (s.kind == crowd::Shape::BOX) {
                b2PolygonShape box;
                box.SetAsBox(s.halfExtents.x, s.halfExtents.y, b2Vec2(s.centre.x, s.centre.y), s.angle);
                fd.shape = &box;
                ground->CreateFixture(&fd);
            } else if (s.kind == crowd::Shape::CIRCLE) {
                b2CircleShape circle;
                circle.m_p.Set(s.centre.x, s.centre.y);
                circle.m_radius = s.radius;
                fd.shape = &circle;
                ground->CreateFixture(&fd);
            } else {
                // A capsule as a box between two circles.
                const Vector2 mid = 0.5f * (s.centre + s.end), d = s.end - s.centre;
                b2PolygonShape box;
                box.SetAsBox(0.5f * glm::length(d), s.radius, b2Vec2(mid.x, mid.y), std::atan2(d.y, d.x));
                fd.shape = &box;
                ground->CreateFixture(&fd);
                for (const Vector2 c : {s.centre, s.end}) {
                    b2CircleShape circle;
                    circle.m_p.Set(c.x, c.y);
                    circle.m_radius = s.radius;
                    fd.shape = &circle;
                    ground->CreateFixture(&fd);
                }
            }
        }
        for (const Vector2 p : layout.spawns) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(p.x, p.y);
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.f / (b2_pi * kRadius * kRadius);
            body->CreateFixture(&fd);
            bodies_.push_back(body);
        }
    }
    void Steer() {
        for (b2Body* b : bodies_) {
            const Vector2 v = layout_.Desired({b->GetPosition().x, b->GetPosition().y});
            b->SetLinearVelocity(b2Vec2(v.x, v.y));
            b->SetAwake(true);
        }
    }
    void Step() { world_.Step(kDt, 8, 3); }
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> ps;
        for (const b2Body* b : bodies_) ps.emplace_back(b->GetPosition().x, b->GetPosition().y);
        return ps;
    }

private:
    b2World world_;
    const Layout& layout_;
    std::vector<b2Body*> bodies_;
};

struct Trio {
    Layout layout;
    CrowdScene one{layout, 1};
    CrowdScene four{layout, 4};
    Box2DScene box{layout};
    explicit Trio(int n) : layout(n) {}
    void Step() {
        for (auto* scene : {&one, &four}) {
            scene->Steer();
            scene->Step();
        }
        box.Steer();
        box.Step();
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Measure(benchmark::State& state, Trio& trio) {
    double t1 = 0.0, t4 = 0.0, tb = 0.0, steer = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    Quality q, b;
    for (auto _ : state) {
        const auto c0 = std::chrono::steady_clock::now();
        trio.one.Steer();
        trio.four.Steer();
        trio.box.Steer();
        const std::uint64_t a0 = bench::Allocations();
        const auto c1 = std::chrono::steady_clock::now();
        trio.one.Step();
        const auto c2 = std::chrono::steady_clock::now();
        trio.four.Step();
        const auto c3 = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - a0;
        trio.box.Step();
        const auto c4 = std::chrono::steady_clock::now();
        steer += Seconds(c1 - c0);
        t1 += Seconds(c2 - c1);
        t4 += Seconds(c3 - c2);
        tb += Seconds(c4 - c3);
        state.SetIterationTime(Seconds(c2 - c1));
        q.Add(Measure(trio.one.Positions(), trio.layout));
        b.Add(Measure(trio.box.Positions(), trio.layout));
        ++steps;
    }
    const double s = static_cast<double>(std::max<std::int64_t>(steps, 1));
    q.penMean /= s;
    b.penMean /= s;
    state.counters["bodies"] = static_cast<double>(trio.layout.spawns.size());
    state.counters["crowd1_ms"] = 1e3 * t1 / s;
    state.counters["crowd4_ms"] = 1e3 * t4 / s;
    state.counters["box2d_ms"] = 1e3 * tb / s;
    state.counters["steer_ms"] = 1e3 * steer / s;
    state.counters["pen_mean_r"] = q.penMean;
    state.counters["pen_max_r"] = q.penMax;
    state.counters["wall_pen_r"] = q.wallPen;
    state.counters["inside"] = q.inside;
    state.counters["b2_pen_mean_r"] = b.penMean;
    state.counters["b2_pen_max_r"] = b.penMax;
    state.counters["b2_wall_pen_r"] = b.wallPen;
    state.counters["b2_inside"] = b.inside;
    state.counters["identical"] = trio.one.Hash() == trio.four.Hash() ? 1.0 : 0.0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / (2.0 * s);
}

void BM_CrowdApproaching(benchmark::State& state) {
    Trio trio(static_cast<int>(state.range(0)));
    for (int i = 0; i < kApproachWarmup; ++i) trio.Step();
    Measure(state, trio);
}

void BM_CrowdPacked(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Trio>> scenes;
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Trio>& trio = scenes[n];
    if (!trio) {
        trio = std::make_unique<Trio>(n);
        for (int i = 0; i < kPackedWarmup; ++i) trio->Step();
    }
    Measure(state, *trio);
}

BENCHMARK(BM_CrowdApproaching)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredSteps);
BENCHMARK(BM_CrowdPacked)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredSteps);

}  // namespace

BENCHMARK_MAIN();
