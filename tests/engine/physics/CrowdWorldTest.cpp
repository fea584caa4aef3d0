#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/ShapeMath.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::Vector2;
using namespace engine::crowd;

constexpr float kDt = 0.02f;

Vector2 Toward(Vector2 from, Vector2 to, float speed) {
    const Vector2 d = to - from;
    const float len = glm::length(d);
    return len > 1e-3f ? d * (speed / len) : Vector2(0.f);
}

/// Bodies chasing a point every step with a velocity change, as enemies do.
void Chase(CrowdWorld& w, const std::vector<BodyId>& ids, Vector2 target, float speed, int steps) {
    for (int s = 0; s < steps; ++s) {
        for (const BodyId id : ids)
            w.ApplyVelocityChange(id, Toward(w.Position(id), target, speed) - w.Velocity(id));
        w.Step(kDt);
    }
}

std::vector<BodyId> Lattice(CrowdWorld& w, Vector2 origin, int cols, int rows, float spacing, int layer = 0) {
    std::vector<BodyId> ids;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            BodyDef d;
            d.position = origin + Vector2(static_cast<float>(x), static_cast<float>(y)) * spacing;
            d.layer = layer;
            ids.push_back(w.CreateBody(d));
        }
    }
    return ids;
}

StaticId Wall(CrowdWorld& w, const Shape& shape, bool trigger = false, bool report = false) {
    StaticDef d;
    d.shape = shape;
    d.isTrigger = trigger;
    d.reportContacts = report;
    return w.CreateStatic(d);
}

// ---- determinism ----

/// A crowd with every kind of contact: pillars, a trigger zone, a pushing foreign body, reported pairs.
std::uint64_t RunScene(int threads) {
    WorldDef def;
    def.boundsMin = Vector2(-30.f);
    def.boundsMax = Vector2(30.f);
    def.threads = threads;
    def.minParallelBodies = 0;
    CrowdWorld w(def);
    Wall(w, Shape::Box({0.f, 0.f}, {1.f, 3.f}, 0.3f));
    Wall(w, Shape::Circle({-6.f, 4.f}, 1.5f));
    Wall(w, Shape::Capsule({4.f, -6.f}, {8.f, -3.f}, 0.7f));
    Wall(w, Shape::Box({-4.f, -4.f}, {2.f, 2.f}), true, true);
    std::vector<BodyId> ids = Lattice(w, {-25.f, -25.f}, 30, 30, 1.7f);
    for (std::size_t i = 0; i < ids.size(); i += 7)
        w.SetReportContacts(ids[i], true);
    ForeignDef fd;
    fd.shape = Shape::Circle({0.f, 0.f}, 0.4f);
    fd.reportContacts = true;
    const ForeignId hero = w.CreateForeign(fd);
    Vector2 heroPos{10.f, 10.f};
    std::uint64_t events = 0;
    for (int s = 0; s < 300; ++s) {
        const Vector2 target{6.f * std::cos(0.01f * static_cast<float>(s)), 6.f * std::sin(0.01f * static_cast<float>(s))};
        const Vector2 heroVel = Toward(heroPos, target, 2.f);
        w.SetForeignState(hero, heroPos, 0.f, heroVel, 1.f);
        Chase(w, ids, target, 4.f, 1);
        heroPos += (heroVel + w.ForeignImpulse(hero)) * kDt;
        for (const ContactEvent& e : w.ContactBegins())
            events = events * 31 + e.body.index * 7 + e.otherIndex + static_cast<std::uint64_t>(e.kind);
        for (const ContactEvent& e : w.ContactEnds())
            events = events * 37 + e.body.index * 5 + e.otherIndex;
        if (s == 150) {
            for (std::size_t i = 0; i < ids.size(); i += 50)
                w.DestroyBody(ids[i]);
        }
    }
    return w.StateHash() ^ (events * 0x9E3779B97F4A7C15ull);
}

TEST(CrowdWorldTest, SameStateForEveryThreadCountAndRun) {
    const std::uint64_t one = RunScene(1);
    EXPECT_EQ(RunScene(4), one);
    EXPECT_EQ(RunScene(3), one);
    EXPECT_EQ(RunScene(4), RunScene(4));
}

// ---- statics ----

struct StaticCase {
    const char* name;
    std::vector<Shape> statics;
    Vector2 target;  // where the crowd is driven, inside or behind the statics
    friend void PrintTo(const StaticCase& c, std::ostream* os) { *os << c.name; }
};

class CrowdStaticTest : public ::testing::TestWithParam<StaticCase> {};

// 400 bodies driven hard into the shapes for 8 seconds: no centre ends inside a static, none sinks in
// deeper than half a radius.
TEST_P(CrowdStaticTest, NobodyEndsInsideAStatic) {
    const StaticCase& c = GetParam();
    WorldDef def;
    def.boundsMin = Vector2(-40.f);
    def.boundsMax = Vector2(40.f);
    CrowdWorld w(def);
    for (const Shape& s : c.statics)
        Wall(w, s);
    const std::vector<BodyId> ids = Lattice(w, {-14.f, -14.f}, 20, 20, 1.1f);
    Chase(w, ids, c.target, 5.f, 400);
    float deepest = 0.f;
    for (const BodyId id : ids) {
        for (const Shape& s : c.statics) {
            const float d = DistanceToShape(s, w.Position(id)).distance;
            ASSERT_GT(d, 0.f) << "a centre is inside a static";
            deepest = std::max(deepest, 0.5f - d);
        }
    }
    EXPECT_LT(deepest, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CrowdStaticTest,
    ::testing::Values(
        StaticCase{"WallCorner",
                   {Shape::Box({10.f, 0.f}, {2.f, 12.f}), Shape::Box({0.f, 10.f}, {12.f, 2.f})},
                   {20.f, 20.f}},
        StaticCase{"TurnedBoxCorner", {Shape::Box({6.f, 6.f}, {4.f, 4.f}, 0.785398f)}, {20.f, 20.f}},
        StaticCase{"Pillar", {Shape::Circle({4.f, 4.f}, 2.f)}, {4.f, 4.f}},
        StaticCase{"LyingCapsule", {Shape::Capsule({2.f, 8.f}, {8.f, 2.f}, 1.f)}, {20.f, 20.f}}),
    [](const ::testing::TestParamInfo<StaticCase>& i) { return std::string(i.param.name); });

// ---- foreign bodies ----

/// A foreign body driven at 3 units/s along +x for `steps`, integrated as Box2D would with the impulses
/// the crowd gives it; `chase` makes the crowd run at it at 2.5 units/s. Returns how far it got.
float Drive(CrowdWorld& w, ForeignId hero, Vector2 start, float mass, int steps,
            const std::vector<BodyId>& chase = {}) {
    Vector2 pos = start;
    for (int s = 0; s < steps; ++s) {
        const Vector2 v{3.f, 0.f};
        w.SetForeignState(hero, pos, 0.f, v, mass);
        for (const BodyId id : chase)
            w.ApplyVelocityChange(id, Toward(w.Position(id), pos, 2.5f) - w.Velocity(id));
        w.Step(kDt);
        pos += (v + w.ForeignImpulse(hero) / mass) * kDt;
    }
    return pos.x - start.x;
}

struct PushCase {
    const char* name;
    float spacing;  // of the crowd in front of the foreign body
    bool chasing;   // whether the crowd runs at the foreign body
    float minTravel, maxTravel;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class CrowdForeignTest : public ::testing::TestWithParam<PushCase> {};

// A block of 15 x 15 bodies from x = 2; the foreign body (radius 0.4, mass 1) starts at x = 0 and is
// driven for 4 seconds (12 units if nothing held it). It touches the block's first row after 1.1 units.
TEST_P(CrowdForeignTest, PushesThroughALooseCrowdAndIsHeldByAPackedOne) {
    const PushCase& c = GetParam();
    WorldDef def;
    def.boundsMin = Vector2(-40.f);
    def.boundsMax = Vector2(40.f);
    CrowdWorld w(def);
    const std::vector<BodyId> ids = Lattice(w, {2.f, -7.f * c.spacing}, 15, 15, c.spacing);
    ForeignDef fd;
    fd.shape = Shape::Circle({0.f, 0.f}, 0.4f);
    const ForeignId hero = w.CreateForeign(fd);
    const float travel = Drive(w, hero, {0.f, 0.f}, 1.f, 200, c.chasing ? ids : std::vector<BodyId>{});
    EXPECT_GE(travel, c.minTravel);
    EXPECT_LE(travel, c.maxTravel);
}

INSTANTIATE_TEST_SUITE_P(Crowds, CrowdForeignTest,
                         ::testing::Values(PushCase{"LooseCrowdGivesWay", 2.5f, false, 9.f, 12.1f},
                                           PushCase{"PackedCrowdHolds", 1.f, true, -100.f, 1.5f}),
                         [](const ::testing::TestParamInfo<PushCase>& i) { return std::string(i.param.name); });

TEST(CrowdWorldTest, ForeignBodyPushesByMass) {
    // One crowd body in the way: a light foreign body is slowed more than a heavy one, and the crowd body
    // is pushed ahead of it.
    auto run = [](float mass, Vector2& bodyEnd) {
        CrowdWorld w;
        BodyDef bd;
        bd.position = {2.f, 0.f};
        const BodyId body = w.CreateBody(bd);
        ForeignDef fd;
        fd.shape = Shape::Circle({0.f, 0.f}, 0.5f);
        fd.reportContacts = true;
        const ForeignId hero = w.CreateForeign(fd);
        Vector2 pos{0.f};
        int begins = 0;
        for (int s = 0; s < 50; ++s) {
            w.SetForeignState(hero, pos, 0.f, {3.f, 0.f}, mass);
            w.Step(kDt);
            pos += (Vector2(3.f, 0.f) + w.ForeignImpulse(hero) / mass) * kDt;
            for (const ContactEvent& e : w.ContactBegins()) {
                EXPECT_EQ(e.kind, ContactKind::FOREIGN);
                EXPECT_FALSE(e.trigger);
                EXPECT_NEAR(e.normal.x, 1.f, 0.05f);  // pushes the crowd body away from the foreign one
                ++begins;
            }
        }
        EXPECT_GE(begins, 1);
        bodyEnd = w.Position(body);
        return pos.x;
    };
    Vector2 lightEnd, heavyEnd;
    const float light = run(0.5f, lightEnd);
    const float heavy = run(20.f, heavyEnd);
    EXPECT_LT(light, heavy);
    EXPECT_GT(heavy, 2.5f);
    EXPECT_GT(heavyEnd.x, 3.f);
    EXPECT_GT(heavyEnd.x, lightEnd.x);
}

// ---- queries ----

/// Bodies named by userData: A (1, 0) layer 8, B (2, 0) layer 9, C (3, 0) layer 8, and a tie pair
/// D (0, 2) and E (0, -2) at the same distance from the origin, with order keys 5 and 4.
class CrowdQueryTest : public ::testing::Test {
protected:
    CrowdWorld w;
    void SetUp() override {
        Add('A', {1.f, 0.f}, 8, 1);
        Add('B', {2.f, 0.f}, 9, 2);
        Add('C', {3.f, 0.f}, 8, 3);
        Add('D', {0.f, 2.f}, 8, 5);
        Add('E', {0.f, -2.f}, 8, 4);
    }
    BodyId Add(char name, Vector2 p, int layer, std::uint32_t order) {
        BodyDef d;
        d.position = p;
        d.layer = layer;
        d.orderKey = order;
        d.userData = static_cast<std::uintptr_t>(name);
        return w.CreateBody(d);
    }
    std::string Overlap(Vector2 c, float r, std::uint32_t mask, std::size_t buffer) {
        std::vector<OverlapHit> hits(buffer);
        const int n = w.OverlapCircle(c, r, mask, hits);
        std::string names;
        for (int i = 0; i < n; ++i)
            names += static_cast<char>(w.UserData(hits[static_cast<std::size_t>(i)].body));
        return names;
    }
    std::string Ray(Vector2 o, Vector2 d, float len, std::uint32_t mask, std::size_t buffer) {
        std::vector<RayHit> hits(buffer);
        const int n = w.Raycast(o, d, len, mask, hits);
        std::string names;
        for (int i = 0; i < n; ++i)
            names += static_cast<char>(w.UserData(hits[static_cast<std::size_t>(i)].body));
        return names;
    }
};

TEST_F(CrowdQueryTest, OverlapOrderByDistanceThenOrderKey) {
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "after a step" : "before any step");
        if (stepped) w.Step(kDt);
        // B, D and E are all 2 away: order keys 2, 4, 5.
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, ~0u, 8), "ABEDC");
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, 1u << 8, 8), "AEDC");
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, ~0u, 3), "ABE");
        EXPECT_EQ(Overlap({0.f, 0.f}, 0.5f, ~0u, 8), "A");     // touching at the rim counts
        EXPECT_EQ(Overlap({0.f, 0.f}, 0.49f, ~0u, 8), "");
        EXPECT_EQ(Overlap({0.f, 0.f}, -1.f, ~0u, 8), "");
    }
}

TEST_F(CrowdQueryTest, RayOrderByDistanceAndStartInside) {
    w.Step(kDt);
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 8), "ABC");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, 1u << 8, 8), "AC");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 1), "A");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 5.6f, ~0u, 8), "A");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 5.4f, ~0u, 8), "");
    EXPECT_EQ(Ray({1.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 8), "BC");  // starts inside A
    EXPECT_EQ(Ray({-5.f, 0.f}, {0.f, 0.f}, 100.f, ~0u, 8), "");   // no direction
    std::vector<RayHit> hit(1);
    ASSERT_EQ(w.Raycast({-5.f, 0.f}, {2.f, 0.f}, 100.f, ~0u, hit), 1);
    EXPECT_NEAR(hit[0].distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hit[0].point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit[0].normal.x, -1.f, 1e-5f);
}

TEST_F(CrowdQueryTest, RayTieBrokenByOrderKey) {
    Add('F', {10.f, 0.3f}, 8, 9);
    Add('G', {10.f, -0.3f}, 8, 8);
    w.Step(kDt);
    // A ray along y = 0 meets F and G at the same distance (they are mirror images).
    EXPECT_EQ(Ray({8.f, 0.f}, {1.f, 0.f}, 5.f, ~0u, 8), "GF");
}

TEST_F(CrowdQueryTest, QueriesSeeChangesSinceTheStep) {
    w.Step(kDt);
    // Teleported to another cell, created, destroyed since the step.
    const BodyId far = Add('F', {20.f, 20.f}, 8, 6);
    EXPECT_EQ(Overlap({20.f, 20.f}, 0.1f, ~0u, 8), "F");
    w.SetPosition(far, {-20.f, 5.f});
    EXPECT_EQ(Overlap({20.f, 20.f}, 0.1f, ~0u, 8), "");
    w.Step(kDt);
    EXPECT_EQ(Overlap({-20.f, 5.f}, 0.1f, ~0u, 8), "F");
    EXPECT_EQ(Ray({-30.f, 5.f}, {1.f, 0.f}, 20.f, ~0u, 8), "F");
    const std::vector<OverlapHit> before = [&] {
        std::vector<OverlapHit> h(8);
        h.resize(static_cast<std::size_t>(w.OverlapCircle({0.f, 0.f}, 1.f, ~0u, h)));
        return h;
    }();
    ASSERT_EQ(before.size(), 1u);
    w.DestroyBody(before[0].body);
    EXPECT_EQ(Overlap({0.f, 0.f}, 1.f, ~0u, 8), "");
    w.SetPosition(far, {2.5f, 20.f});
    w.SetPosition(far, {3.5f, 20.f});
    EXPECT_EQ(Overlap({3.5f, 20.f}, 0.1f, ~0u, 8), "F");
}

TEST(CrowdWorldTest, QueriesFindBodiesMovedByTheStep) {
    // Fast bodies leave their cells during the step; queries right after still find them exactly.
    CrowdWorld w;
    std::vector<BodyId> ids;
    for (int i = 0; i < 40; ++i) {
        BodyDef d;
        d.position = {static_cast<float>(i % 8) * 3.f - 12.f, static_cast<float>(i / 8) * 3.f - 6.f};
        d.velocity = {5.f, 3.f};
        ids.push_back(w.CreateBody(d));
    }
    std::vector<OverlapHit> hits(4);
    for (int s = 0; s < 30; ++s) {
        w.Step(kDt);
        for (const BodyId id : ids) {
            const Vector2 p = w.Position(id);
            ASSERT_EQ(w.OverlapCircle(p + Vector2(0.3f, 0.f), 0.f, ~0u, hits), 1);
            EXPECT_EQ(hits[0].body, id);
            std::vector<RayHit> ray(1);
            ASSERT_EQ(w.Raycast(p - Vector2(0.f, 0.7f), {0.f, 1.f}, 0.3f, ~0u, ray), 1);
            EXPECT_EQ(ray[0].body, id);
        }
    }
}

// ---- contact events ----

struct Journal {
    std::vector<std::string> lines;
    void Note(const CrowdWorld& w, int step) {
        auto name = [](const ContactEvent& e) {
            const char* kind = e.kind == ContactKind::CROWD ? "crowd" : e.kind == ContactKind::STATIC ? "static" : "foreign";
            return std::string(kind) + (e.trigger ? "-trigger" : "") + ":" + std::to_string(e.body.index) + "-" +
                   std::to_string(e.otherIndex);
        };
        for (const ContactEvent& e : w.ContactEnds())
            lines.push_back(std::to_string(step) + " end " + name(e));
        for (const ContactEvent& e : w.ContactBegins())
            lines.push_back(std::to_string(step) + " begin " + name(e));
    }
};

TEST(CrowdWorldTest, ContactBeginAndEndOncePerTouch) {
    CrowdWorld w;
    BodyDef a;
    a.position = {-2.f, 0.f};
    a.velocity = {1.f, 0.f};
    a.reportContacts = true;
    const BodyId left = w.CreateBody(a);
    BodyDef b;
    b.position = {2.f, 0.f};
    b.velocity = {-1.f, 0.f};
    const BodyId right = w.CreateBody(b);
    BodyDef quiet;  // neither side asks: never reported
    quiet.position = {0.f, 10.f};
    w.CreateBody(quiet);
    quiet.position = {0.8f, 10.f};
    w.CreateBody(quiet);
    Journal j;
    int beginStep = -1;
    for (int s = 0; s < 200; ++s) {
        if (s == 100) {
            w.SetVelocity(left, {-2.f, 0.f});
            w.SetVelocity(right, {2.f, 0.f});
        }
        w.Step(kDt);
        if (!w.ContactBegins().empty() && beginStep < 0) {
            beginStep = s;
            const ContactEvent& e = w.ContactBegins()[0];
            EXPECT_EQ(e.body, left);
            EXPECT_NEAR(e.normal.x, -1.f, 1e-5f);  // pushes the left body away from the right one
            EXPECT_NEAR(e.point.x, w.Position(left).x + 0.5f, 0.1f);
        }
        j.Note(w, s);
    }
    const std::string pair = "crowd:" + std::to_string(left.index) + "-" + std::to_string(right.index);
    ASSERT_EQ(j.lines.size(), 2u) << ::testing::PrintToString(j.lines);
    EXPECT_NE(j.lines[0].find("begin " + pair), std::string::npos);
    EXPECT_NE(j.lines[1].find("end " + pair), std::string::npos);
    // The gap of 3 units closes at 2 units/s: touching after 75 steps, judged at a step's start.
    EXPECT_GE(beginStep, 74);
    EXPECT_LE(beginStep, 77);
}

TEST(CrowdWorldTest, EventsTrackEveryTouchingPairOfALargeCrowd) {
    // 1,600 reporting bodies pressed together (thousands of touching pairs): the pairs that began and
    // have not ended are exactly those touching at the start of the step, and events come in key order.
    CrowdWorld w;
    std::vector<BodyId> ids = Lattice(w, {-19.5f, -19.5f}, 40, 40, 0.98f);
    for (const BodyId id : ids)
        w.SetReportContacts(id, true);
    std::set<std::pair<std::uint32_t, std::uint32_t>> open;
    for (int s = 0; s < 30; ++s) {
        std::set<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (std::size_t j = i + 1; j < ids.size(); ++j) {
                const Vector2 d = w.Position(ids[j]) - w.Position(ids[i]);
                if (d.x * d.x + d.y * d.y <= 1.f) expected.emplace(ids[i].index, ids[j].index);
            }
        }
        Chase(w, ids, {0.f, 0.f}, 3.f, 1);
        for (const auto& list : {w.ContactBegins(), w.ContactEnds()}) {
            for (std::size_t k = 1; k < list.size(); ++k) {
                const auto key = [](const ContactEvent& e) { return std::pair(e.body.index, e.otherIndex); };
                EXPECT_LT(key(list[k - 1]), key(list[k]));
            }
        }
        for (const ContactEvent& e : w.ContactEnds())
            EXPECT_EQ(open.erase({e.body.index, e.otherIndex}), 1u);
        for (const ContactEvent& e : w.ContactBegins())
            EXPECT_TRUE(open.emplace(e.body.index, e.otherIndex).second);
        ASSERT_EQ(open, expected) << "step " << s;
    }
    EXPECT_GT(open.size(), 2048u);
}

TEST(CrowdWorldTest, TriggersReportAndDoNotPush) {
    CrowdWorld w;
    const StaticId zone = Wall(w, Shape::Box({0.f, 0.f}, {1.f, 1.f}), true, true);
    ForeignDef fd;
    fd.shape = Shape::Circle({0.f, 0.f}, 0.3f);
    fd.isTrigger = true;
    fd.reportContacts = true;
    const ForeignId shot = w.CreateForeign(fd);
    w.SetForeignState(shot, {0.f, 5.f}, 0.f, {0.f, 0.f}, 1.f);
    BodyDef d;
    d.position = {-4.f, 0.f};
    d.velocity = {2.f, 0.f};
    const BodyId body = w.CreateBody(d);
    Journal j;
    for (int s = 0; s < 200; ++s) {
        if (s == 20) w.SetForeignState(shot, {-3.f, 0.f}, 0.f, {0.f, 0.f}, 1.f);
        if (s == 30) w.SetForeignState(shot, {0.f, 5.f}, 0.f, {0.f, 0.f}, 1.f);
        w.Step(kDt);
        j.Note(w, s);
    }
    EXPECT_NEAR(w.Position(body).x, 4.f, 1e-3f);  // crossed the zone and the shot without slowing
    EXPECT_EQ(w.ForeignImpulse(shot), Vector2(0.f));
    const std::string b = std::to_string(body.index);
    std::vector<std::string> kinds;
    for (const std::string& l : j.lines)
        kinds.push_back(l.substr(l.find(' ') + 1));
    EXPECT_EQ(kinds, (std::vector<std::string>{"begin foreign-trigger:" + b + "-" + std::to_string(shot.index),
                                               "end foreign-trigger:" + b + "-" + std::to_string(shot.index),
                                               "begin static-trigger:" + b + "-" + std::to_string(zone.index),
                                               "end static-trigger:" + b + "-" + std::to_string(zone.index)}));
}

TEST(CrowdWorldTest, DestroyedSideEndsWithoutEvent) {
    CrowdWorld w;
    Wall(w, Shape::Box({1.f, 0.f}, {0.5f, 2.f}), false, true);
    BodyDef d;
    d.position = {0.f, 0.f};
    d.velocity = {1.f, 0.f};
    const BodyId body = w.CreateBody(d);
    w.Step(kDt);
    ASSERT_EQ(w.ContactBegins().size(), 1u);
    w.DestroyBody(body);
    EXPECT_FALSE(w.IsValid(body));
    w.Step(kDt);
    EXPECT_TRUE(w.ContactEnds().empty());
    // The index comes back only after that step, with a new generation.
    const BodyId again = w.CreateBody(d);
    EXPECT_FALSE(w.IsValid(body));
    EXPECT_TRUE(w.IsValid(again));
    EXPECT_NE(again, body);
}

// ---- kinematic bodies ----

TEST(CrowdWorldTest, KinematicMoveArrivesAndPushes) {
    CrowdWorld w;
    BodyDef k;
    k.kinematic = true;
    const BodyId mover = w.CreateBody(k);
    BodyDef d;
    d.position = {1.5f, 0.1f};
    const BodyId pushed = w.CreateBody(d);
    BodyDef still;  // kinematic pairs never meet: the mover passes through it
    still.kinematic = true;
    still.position = {2.5f, -0.2f};
    const BodyId post = w.CreateBody(still);
    Vector2 target{0.f};
    for (int s = 1; s <= 50; ++s) {
        target = {0.06f * static_cast<float>(s), 0.f};
        w.MoveBody(mover, target);
        w.Step(kDt);
    }
    EXPECT_EQ(w.Position(mover), target);
    EXPECT_EQ(w.Velocity(mover), Vector2(0.f));
    EXPECT_EQ(w.Position(post), Vector2(2.5f, -0.2f));
    EXPECT_GE(glm::length(w.Position(pushed) - target), 0.95f);
    EXPECT_GT(glm::length(w.Position(pushed) - Vector2(1.5f, 0.1f)), 0.5f);
}

// ---- bad input ----

TEST(CrowdWorldTest, BadInputIsRefusedOrClamped) {
    testing_support::LogCapture log;
    WorldDef def;
    def.radius = -1.f;
    def.margin = std::nanf("");
    def.boundsMin = Vector2(10.f);
    def.boundsMax = Vector2(-10.f);
    def.velocityIterations = 0;
    def.threads = 99;
    CrowdWorld w(def);
    EXPECT_EQ(w.def().radius, 0.5f);
    EXPECT_EQ(w.def().margin, 0.3f);
    EXPECT_EQ(w.def().boundsMax, Vector2(100.f));
    EXPECT_EQ(w.def().velocityIterations, 8);
    EXPECT_EQ(w.threadCount(), 8);

    const float nan = std::nanf(""), inf = INFINITY;
    BodyDef bad;
    bad.position = {nan, 0.f};
    EXPECT_FALSE(w.CreateBody(bad).valid());
    bad.position = {0.f, 0.f};
    bad.velocity = {0.f, inf};
    EXPECT_FALSE(w.CreateBody(bad).valid());

    BodyDef far;
    far.position = {1e30f, -1e30f};
    far.mass = -3.f;
    far.layer = 40;
    const BodyId clamped = w.CreateBody(far);
    ASSERT_TRUE(clamped.valid());
    EXPECT_EQ(w.Position(clamped), Vector2(100.f, -100.f));
    EXPECT_GT(w.Mass(clamped), 0.f);
    BodyDef near;
    near.position = {99.5f, -99.5f};
    const BodyId neighbour = w.CreateBody(near);

    w.SetPosition(neighbour, {nan, nan});
    w.SetVelocity(neighbour, {nan, 1.f});
    w.ApplyImpulse(neighbour, {inf, 0.f});
    w.MoveBody(neighbour, {0.f, nan});
    w.SetVelocity(clamped, {1e38f, 1e38f});
    StaticDef empty;
    empty.shape = Shape::Box({0.f, 0.f}, {0.f, 1.f});
    EXPECT_FALSE(w.CreateStatic(empty).valid());
    empty.shape = Shape::Circle({nan, 0.f}, 1.f);
    EXPECT_FALSE(w.CreateStatic(empty).valid());
    ForeignDef fd;
    fd.shape = Shape::Capsule({0.f, 0.f}, {1.f, inf}, 1.f);
    EXPECT_FALSE(w.CreateForeign(fd).valid());
    w.Step(nan);
    w.Step(-1.f);
    EXPECT_EQ(w.stepCount(), 0u);
    for (int s = 0; s < 20; ++s)
        w.Step(kDt);
    for (const BodyId id : {clamped, neighbour}) {
        const Vector2 p = w.Position(id);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_LE(std::abs(p.x), 100.f);
        EXPECT_LE(std::abs(p.y), 100.f);
    }
    EXPECT_GE(log.Count(LogLevel::Warning), 14);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside the area"));
}

TEST(CrowdWorldTest, SetBoundsMovesTheArea) {
    testing_support::LogCapture log;
    CrowdWorld w;
    const std::vector<BodyId> ids = Lattice(w, {-10.f, 0.f}, 21, 1, 1.f);
    w.Step(kDt);
    w.SetBounds({0.f, -5.f}, {200.f, 5.f});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "10 bodies outside the new area"));
    EXPECT_EQ(w.Position(ids[0]), Vector2(0.f, 0.f));
    std::vector<OverlapHit> hits(32);
    EXPECT_EQ(w.OverlapCircle({5.f, 0.f}, 0.1f, ~0u, hits), 1);
    w.SetBounds({1.f, 1.f}, {0.f, 0.f});
    EXPECT_EQ(w.def().boundsMax, Vector2(200.f, 5.f));
    for (int s = 0; s < 200; ++s)
        w.Step(kDt);
    // The pile at the old area's edge spreads out inside the new one.
    for (const BodyId id : ids) {
        EXPECT_GE(w.Position(id).x, 0.f);
        EXPECT_EQ(w.OverlapCircle(w.Position(id), 0.4f, ~0u, hits), 1);
    }
}

TEST(CrowdWorldTest, PiledOntoOneSpotSpreadsOut) {
    // Bodies created at the same point get a fixed push direction and separate over a few seconds.
    CrowdWorld w;
    std::vector<BodyId> ids;
    for (int i = 0; i < 50; ++i)
        ids.push_back(w.CreateBody(BodyDef{}));
    for (int s = 0; s < 500; ++s)
        w.Step(kDt);
    std::vector<OverlapHit> hits(64);
    int deep = 0;
    for (const BodyId id : ids) {
        const int n = w.OverlapCircle(w.Position(id), 0.2f, ~0u, hits);
        deep += n - 1;
    }
    EXPECT_EQ(deep, 0);
}

}  // namespace
