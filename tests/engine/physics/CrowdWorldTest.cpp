/*
 * Tests CrowdWorld directly, without game objects: equal results for every thread count tried,
 * bodies held out of static shapes, the exchange of impulses with foreign bodies, kinematic moves,
 * bad input, a changed area, and bodies of different radii. Most tests follow one cycle: write
 * velocities or foreign states, call Step, then read positions and impulses. The world does not
 * move a foreign body, so the test integrates its position from the returned impulse and writes it
 * back before the next step.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrowdScene.h"
#include "engine/physics/crowd/ShapeMath.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;
using namespace crowd_test;

// ---- determinism ----

/// A crowd with every kind of contact: pillars, a trigger zone, a pushing foreign body, reported pairs.
std::uint64_t RunScene(int threads) {
    WorldDef def;
    def.boundsMin = Vector2(-30.f);
    def.boundsMax = Vector2(30.f);
    def.threads = threads;
    // Removes the lower limit on the number of bodies for parallel work, so that the thread count
    // matters for this crowd of 900.
    def.minParallelBodies = 0;
    CrowdWorld w(def);
    Wall(w, Shape::Box({0.f, 0.f}, {1.f, 3.f}, 0.3f));
    Wall(w, Shape::Circle({-6.f, 4.f}, 1.5f));
    Wall(w, Shape::Capsule({4.f, -6.f}, {8.f, -3.f}, 0.7f));
    Wall(w, Shape::Box({-4.f, -4.f}, {2.f, 2.f}), true, true);
    std::vector<BodyId> ids = Lattice(w, {-25.f, -25.f}, 30, 30, 1.7f);
    // Every seventh body asks for reports, so the run mixes pairs with and without events.
    for (std::size_t i = 0; i < ids.size(); i += 7)
        w.SetReportContacts(ids[i], true);
    ForeignDef fd;
    fd.shape = Shape::Circle({0.f, 0.f}, 0.4f);
    fd.reportContacts = true;
    const ForeignId hero = w.CreateForeign(fd);
    Vector2 heroPos{10.f, 10.f};
    std::uint64_t events = 0;
    for (int s = 0; s < 300; ++s) {
        const Vector2 target{6.f * std::cos(0.01f * static_cast<float>(s)),
                             6.f * std::sin(0.01f * static_cast<float>(s))};
        const Vector2 heroVel = Toward(heroPos, target, 2.f);
        w.SetForeignState(hero, heroPos, 0.f, heroVel, 1.f);
        Chase(w, ids, target, 4.f, 1);
        // The mass passed in is 1, so the impulse equals the change of velocity. Feeding it back
        // lets any difference in the solver grow through the following steps.
        heroPos += (heroVel + w.ForeignImpulse(hero)) * kDt;
        // The running value is multiplied before each event is added, so the order of the events
        // counts as well as their content. Overflow simply wraps, as the type is unsigned.
        for (const ContactEvent& e : w.ContactBegins())
            events = events * 31 + e.body.index * 7 + e.otherIndex + static_cast<std::uint64_t>(e.kind);
        for (const ContactEvent& e : w.ContactEnds())
            events = events * 37 + e.body.index * 5 + e.otherIndex;
        // Destroys 18 bodies halfway. Their ids stay in the list, so the later Chase calls also
        // pass ids that are no longer valid.
        if (s == 150) {
            for (std::size_t i = 0; i < ids.size(); i += 50)
                w.DestroyBody(ids[i]);
        }
    }
    // An odd multiplier maps different event values to different products, so nothing is lost
    // before they are mixed with the state.
    return w.StateHash() ^ (events * 0x9E3779B97F4A7C15ull);
}

TEST(CrowdWorldTest, SameStateForEveryThreadCountAndRun) {
    const std::uint64_t one = RunScene(1);
    EXPECT_EQ(RunScene(4), one);
    EXPECT_EQ(RunScene(3), one);
    // Compares two runs with the same count, to catch a result that depends on the timing of the
    // threads.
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
    // The lattice reaches up to 6.9 on both axes, so in some cases bodies start inside the shape.
    // One at (3.6, 3.6) is only about 0.57 from the centre of the pillar and has to be pushed out,
    // against the chase.
    const std::vector<BodyId> ids = Lattice(w, {-14.f, -14.f}, 20, 20, 1.1f);
    Chase(w, ids, c.target, 5.f, 400);
    float deepest = 0.f;
    for (const BodyId id : ids) {
        for (const Shape& s : c.statics) {
            // Measured from the body's centre to the surface: 0.5 means that the rim just touches,
            // and 0.3 that the body has sunk in by 0.2.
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
        // Full speed again at each step, as if a controller drove the body; what the crowd took
        // away in the last step is not carried over.
        const Vector2 v{3.f, 0.f};
        w.SetForeignState(hero, pos, 0.f, v, mass);
        for (const BodyId id : chase)
            w.ApplyVelocityChange(id, Toward(w.Position(id), pos, 2.5f) - w.Velocity(id));
        w.Step(kDt);
        // Dividing by the mass turns the impulse into a change of velocity. With mass 1, an
        // impulse of -3 along x cancels the drive for this step, and a stronger one moves the body
        // back.
        pos += (v + w.ForeignImpulse(hero) / mass) * kDt;
    }
    return pos.x - start.x;
}

// The unnamed namespace keeps this apart from the different struct of the same name in
// CrowdBodyTest.cpp, which would otherwise clash if both were linked into one program.
struct PushCase {
    const char* name;
    float spacing;  // of the crowd in front of the foreign body
    bool chasing;   // whether the crowd runs at the foreign body
    // Bounds on the distance from Drive. The 12.1 is the free 12 units plus a little slack, and
    // the -100 allows the crowd to drive the body back.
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
    // Starting seven spacings below zero centres the 15 rows on y = 0, so the middle row stands
    // right in the foreign body's way. At spacing 2.5 the bodies have gaps of 1.5 units to give
    // way into; at 1 they touch.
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
                         [](const ::testing::TestParamInfo<PushCase>& i) {
                             // The name becomes part of the test's name, so GoogleTest accepts
                             // only letters, digits and underscores here, and each case needs a
                             // name of its own.
                             return std::string(i.param.name);
                         });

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
        // Fifty steps at 3 units/s make 3 units of free travel, of which the first unit closes the
        // gap to the crowd body.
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
        // At least one and not exactly one, because the crowd body may be pushed clear and then be
        // caught up with again.
        EXPECT_GE(begins, 1);
        bodyEnd = w.Position(body);
        return pos.x;
    };
    Vector2 lightEnd, heavyEnd;
    const float light = run(0.5f, lightEnd);
    const float heavy = run(20.f, heavyEnd);
    EXPECT_LT(light, heavy);
    // The heavy body loses less than half a unit of its 3 units of travel.
    EXPECT_GT(heavy, 2.5f);
    EXPECT_GT(heavyEnd.x, 3.f);
    EXPECT_GT(heavyEnd.x, lightEnd.x);
}

// ---- kinematic bodies ----

TEST(CrowdWorldTest, KinematicMoveArrivesAndPushes) {
    CrowdWorld w;
    BodyDef k;
    k.kinematic = true;
    const BodyId mover = w.CreateBody(k);
    BodyDef d;
    // Set 0.1 off the mover's line, so the push also has a sideways part.
    d.position = {1.5f, 0.1f};
    const BodyId pushed = w.CreateBody(d);
    BodyDef still;  // kinematic pairs never meet: the mover passes through it
    still.kinematic = true;
    still.position = {2.5f, -0.2f};
    const BodyId post = w.CreateBody(still);
    Vector2 target{0.f};
    for (int s = 1; s <= 50; ++s) {
        // Each step asks for a point 0.06 further on, which is 3 units/s, and ends at x = 3.
        target = {0.06f * static_cast<float>(s), 0.f};
        w.MoveBody(mover, target);
        w.Step(kDt);
    }
    // Exact equality: the move lands on the requested point itself, with no rounding left over
    // from a velocity.
    EXPECT_EQ(w.Position(mover), target);
    // The motion of a move is not kept as velocity; otherwise the body would drift on after the
    // last request.
    EXPECT_EQ(w.Velocity(mover), Vector2(0.f));
    // The mover ends about 0.54 from this body, so the two overlap, and neither has been pushed.
    EXPECT_EQ(w.Position(post), Vector2(2.5f, -0.2f));
    // Touching means a distance of 1, so an overlap of 0.05 is allowed while being pushed.
    EXPECT_GE(glm::length(w.Position(pushed) - target), 0.95f);
    EXPECT_GT(glm::length(w.Position(pushed) - Vector2(1.5f, 0.1f)), 0.5f);
}

// ---- bad input ----

TEST(CrowdWorldTest, BadInputIsRefusedOrClamped) {
    // Has to exist before the world is built so that warnings from the constructor are counted
    // too.
    testing_support::LogCapture log;
    WorldDef def;
    def.radius = -1.f;
    def.margin = std::nanf("");
    def.boundsMin = Vector2(10.f);
    def.boundsMax = Vector2(-10.f);
    def.velocityIterations = 0;
    def.threads = 99;
    CrowdWorld w(def);
    // Bad settings do not make the constructor fail; each is replaced by a usable value. A NaN
    // margin must be caught as well, although it passes no ordinary comparison.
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
    // Huge but finite, so the position is moved to the edge of the area, whereas NaN and infinity
    // above are refused with an invalid id.
    far.position = {1e30f, -1e30f};
    far.mass = -3.f;
    far.layer = 40;
    const BodyId clamped = w.CreateBody(far);
    ASSERT_TRUE(clamped.valid());
    EXPECT_EQ(w.Position(clamped), Vector2(100.f, -100.f));
    EXPECT_GT(w.Mass(clamped), 0.f);
    BodyDef near;
    // About 0.7 from the clamped body, so the two overlap right in the corner of the area and are
    // solved there.
    near.position = {99.5f, -99.5f};
    const BodyId neighbour = w.CreateBody(near);

    // These four calls hold NaN or infinity, which would spread through the contacts to other
    // bodies if it were stored.
    w.SetPosition(neighbour, {nan, nan});
    w.SetVelocity(neighbour, {nan, 1.f});
    w.ApplyImpulse(neighbour, {inf, 0.f});
    w.MoveBody(neighbour, {0.f, nan});
    // Both parts are finite, but their squares overflow a float, so the length of this vector
    // would come out as infinity.
    w.SetVelocity(clamped, {1e38f, 1e38f});
    StaticDef empty;
    empty.shape = Shape::Box({0.f, 0.f}, {0.f, 1.f});
    EXPECT_FALSE(w.CreateStatic(empty).valid());
    empty.shape = Shape::Circle({nan, 0.f}, 1.f);
    EXPECT_FALSE(w.CreateStatic(empty).valid());
    ForeignDef fd;
    fd.shape = Shape::Capsule({0.f, 0.f}, {1.f, inf}, 1.f);
    EXPECT_FALSE(w.CreateForeign(fd).valid());
    // A step of NaN or negative length is refused as a whole and does not raise the step count.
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
    // Bodies at x = -10 to 10. The ten from -10 to -1 fall outside the new area, while the one at
    // x = 0 lies on its edge and counts as inside.
    const std::vector<BodyId> ids = Lattice(w, {-10.f, 0.f}, 21, 1, 1.f);
    w.Step(kDt);
    w.SetBounds({0.f, -5.f}, {200.f, 5.f});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "10 bodies outside the new area"));
    EXPECT_EQ(w.Position(ids[0]), Vector2(0.f, 0.f));
    std::vector<OverlapHit> hits(32);
    // Asked before any further step, so the lookup must already fit the new area.
    EXPECT_EQ(w.OverlapCircle({5.f, 0.f}, 0.1f, ~0u, hits), 1);
    // The corners are in the wrong order, so the call must leave the previous area in place.
    w.SetBounds({1.f, 1.f}, {0.f, 0.f});
    EXPECT_EQ(w.def().boundsMax, Vector2(200.f, 5.f));
    for (int s = 0; s < 200; ++s)
        w.Step(kDt);
    // The pile at the old area's edge spreads out inside the new one.
    for (const BodyId id : ids) {
        EXPECT_GE(w.Position(id).x, 0.f);
        // A body is found when its centre is within 0.4 + 0.5 of the point, so a single hit, the
        // body itself, means that no other centre is closer than 0.9.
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
    // Larger than the number of bodies, so no count below can be cut short by the buffer.
    std::vector<OverlapHit> hits(64);
    int deep = 0;
    for (const BodyId id : ids) {
        const int n = w.OverlapCircle(w.Position(id), 0.2f, ~0u, hits);
        // Each query also finds the body itself, hence the minus one. A sum of 0 means that no two
        // centres are within 0.2 + 0.5 = 0.7 of each other.
        deep += n - 1;
    }
    EXPECT_EQ(deep, 0);
}

}  // namespace

namespace {

// ---- bodies of their own radius ----

TEST(CrowdWorldTest, BodiesTouchAtTheSumOfTheirRadii) {
    CrowdWorld w;  // radius 0.5: the largest a body takes
    BodyDef small;
    small.radius = 0.2f;
    small.position = {-1.f, 0.f};
    BodyDef large;
    large.radius = 0.45f;
    large.position = {1.f, 0.f};
    // Kinematic, so the small body cannot push it away and the final distance depends on the radii
    // alone.
    large.kinematic = true;
    const BodyId a = w.CreateBody(small);
    const BodyId b = w.CreateBody(large);
    BodyDef tooLarge;
    tooLarge.radius = 2.f;
    tooLarge.position = {20.f, 20.f};
    EXPECT_FLOAT_EQ(w.Radius(w.CreateBody(tooLarge)), 0.5f) << "capped at the world's radius";
    for (int i = 0; i < 100; ++i) {
        w.SetVelocity(a, {2.f, 0.f});
        w.Step(kDt);
    }
    // The small body has 4 units of travel for a gap of 1.35, so it does arrive; 0.2 + 0.45 = 0.65
    // is then the distance of the centres.
    EXPECT_NEAR(w.Position(b).x - w.Position(a).x, 0.65f, 0.02f) << "stops where the rims meet";
    OverlapHit hit[2];
    // The circle reaches to 0.19 from the centre, just inside the radius of 0.2. After the shrink
    // to 0.1 the same circle misses, with no step in between.
    EXPECT_EQ(w.OverlapCircle(w.Position(a) - Vector2(0.25f, 0.f), 0.06f, ~0u, hit), 1) << "its own rim";
    w.SetRadius(a, 0.1f);
    EXPECT_EQ(w.OverlapCircle(w.Position(a) - Vector2(0.25f, 0.f), 0.06f, ~0u, hit), 0) << "shrunk";
    RayHit ray[1];
    ASSERT_EQ(w.Raycast(w.Position(a) - Vector2(3.f, 0.f), {1.f, 0.f}, 10.f, ~0u, ray), 1);
    // The ray starts 3 units from the centre and meets the shrunken rim at 3 - 0.1 = 2.9. The
    // buffer holds one hit, so the larger body behind is left out.
    EXPECT_NEAR(ray[0].distance, 2.9f, 1e-4f);
}

}  // namespace
