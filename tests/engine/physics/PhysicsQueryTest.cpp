/*
 * Checks the sphere overlap, ring and ray queries of Physics by the names of the colliders they
 * return, and in most tests by their order too. Each test builds its own PhysicsScene, whose
 * constructor resets the layer matrix, the trigger setting and the fixed time step, then makes its
 * bodies, steps the world so that the queries see them, and asks. The tables run the same
 * expectations over different kinds of body, so crowd bodies have to answer just like the others.
 * The crowd mask must be set before the first ball is made, because Ball reads it as it builds
 * each one.
 */
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::BodyKind;
using physics_test::PhysicsScene;

// Reads only the first count entries, so leftovers from an earlier query in a reused buffer do no
// harm; count must not exceed the span's size. The order is kept, which makes a comparison of the
// names a check of the sorting as well.
std::vector<std::string> Names(std::span<Collider*> found, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(found[static_cast<std::size_t>(i)]->gameObject()->name);
    return names;
}

struct OverlapCase {
    const char* name;
    // The height (y) plays no part in the result: HeightIgnored asks from y = 50 and still finds
    // A.
    Vector3 centre;
    float radius;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    // The length of the span handed to the query, and so the most colliders it can return.
    std::size_t buffer;
    // Names in the order the query must give them, nearest first, with equal distances in the
    // order the bodies were made.
    std::vector<std::string> expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
    // where it would otherwise dump the raw bytes of the struct.
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

// The second value says which of the bodies A and B are crowd bodies.
class OverlapTest : public ::testing::TestWithParam<std::tuple<OverlapCase, unsigned>> {};

// Circles of radius 0.5 at x = 1, 2, 3 (layers 8, 9, 8), a trigger at x = 4 (layer 8), a wall at x = 6.
TEST_P(OverlapTest, FindsExactlyTheTouchedColliders) {
    const OverlapCase& c = std::get<0>(GetParam());
    PhysicsScene scene;
    // Has to come before the balls: A takes bit 0 and B bit 1 because they are made first. A mask
    // of 2 therefore turns only B into a crowd body.
    scene.crowdMask = std::get<1>(GetParam());
    scene.Ball("A", {1.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, false, 8);
    scene.Ball("B", {2.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, false, 9);
    scene.Ball("C", {3.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, false, 8);
    scene.Ball("T", {4.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true, 8);
    // Takes the default layer 0, which is why the box cases use the mask 1u << 0 to see the wall
    // alone.
    scene.Wall("W", {6.f, 0.f, 0.f}, {1.f, 1.f, 4.f});
    scene.Step();
    // Sized, not just reserved, because the query takes its limit from the size of the span.
    std::vector<Collider*> buffer(c.buffer);
    const int n = Physics::OverlapSphereNonAlloc(c.centre, c.radius, buffer, c.mask, c.triggers);
    EXPECT_EQ(Names(buffer, n), c.expected);
}

// Eleven cases times four crowd masks give 44 tests. In NearestFirst the radius 2.6 passes C's
// near rim at 2.5 but falls short of the trigger's at 3.5. In BufferKeepsTheNearest all five
// colliders are in reach and two places are left to A and B. In BoxCornerMissed the circle's
// bounding square reaches x 5.6 and z 1.9, inside the wall, yet the corner (5.5, 2) is 0.4 away on
// both axes, about 0.57 in all, which is more than 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Combine(
        ::testing::Values(OverlapCase{"NearestFirst",
                                      {0.f, 0.f, 0.f},
                                      2.6f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"A", "B", "C"}},
                          OverlapCase{"LayerMask",
                                      {0.f, 0.f, 0.f},
                                      2.6f,
                                      1u << 8,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"A", "C"}},
                          OverlapCase{"BufferKeepsTheNearest",
                                      {0.f, 0.f, 0.f},
                                      10.f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::Collide,
                                      2,
                                      {"A", "B"}},
                          OverlapCase{"TriggersIncluded",
                                      {4.f, 0.f, 0.f},
                                      0.1f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::Collide,
                                      8,
                                      {"T"}},
                          OverlapCase{"TriggersLeftOut",
                                      {4.f, 0.f, 0.f},
                                      0.1f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::Ignore,
                                      8,
                                      {}},
                          // A circle of radius 0.5 centred at x = 2 touches A and C exactly at their rims.
                          OverlapCase{"TouchingAtTheRimCounts",
                                      {2.f, 0.f, 0.f},
                                      0.5f,
                                      1u << 8,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"A", "C"}},
                          OverlapCase{"RimFromOutside",
                                      {0.f, 0.f, 0.f},
                                      0.5f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"A"}},
                          OverlapCase{"JustShortOfTheRim",
                                      {0.f, 0.f, 0.f},
                                      0.49999f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {}},
                          OverlapCase{"HeightIgnored",
                                      {1.f, 50.f, 0.f},
                                      0.1f,
                                      Physics::kAllLayers,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"A"}},
                          // The wall spans x 5.5..6.5 and z -2..2: its corner region is outside a circle that
                          // its box would contain.
                          OverlapCase{"BoxExactEdge",
                                      {5.f, 0.f, 1.5f},
                                      0.5f,
                                      1u << 0,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {"W"}},
                          OverlapCase{"BoxCornerMissed",
                                      {5.1f, 0.f, 2.4f},
                                      0.5f,
                                      1u << 0,
                                      QueryTriggerInteraction::UseGlobal,
                                      8,
                                      {}}),
        ::testing::Values(0u, 1u, 2u, 3u)),
    [](const ::testing::TestParamInfo<std::tuple<OverlapCase, unsigned>>& info) {
        // Test names must be unique within the suite and free of spaces. Mask 0 adds nothing, so
        // the plain case name stands for the run without crowd bodies, and mask 3 gives for
        // example "LayerMaskCrowdBoth".
        return std::string(std::get<0>(info.param).name) + physics_test::CrowdName(std::get<1>(info.param));
    });

// A plain TEST does not use the parameterised fixture of the same name; the table's tests are
// registered as "Cases/OverlapTest", so the two don't clash.
TEST(OverlapTest, GlobalSettingDecidesForUseGlobal) {
    PhysicsScene scene;
    scene.Ball("T", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true);
    scene.Step();
    std::array<Collider*, 4> buffer{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.f, 0.f, 0.f}, 1.f, buffer), 1);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.f, 0.f, 0.f}, 1.f, buffer), 0);
    // An explicit Collide overrides the global setting, which is still off here.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.f, 0.f, 0.f}, 1.f, buffer, Physics::kAllLayers,
                                             QueryTriggerInteraction::Collide),
              1);
    // The setting outlives the scene, so it is put back for whatever runs next. The checks above
    // are EXPECTs, which don't end the test, so this line is reached even when one of them fails.
    Physics::SetQueriesHitTriggers(true);
}

// All three centres lie exactly 1 from the query's centre, so distance can't order them and only
// the order of creation is left to decide.
TEST(OverlapTest, EqualDistancesGoInJoinOrder) {
    PhysicsScene scene;
    scene.Ball("East", {1.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    scene.Ball("North", {0.f, 0.f, 1.f}, 0.5f, BodyKind::STATIC);
    scene.Ball("West", {-1.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    scene.Step();
    const std::vector<Collider*> found = Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f);
    // An ASSERT, since the lines below index the vector and must not run when it is shorter.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject()->name, "East");
    EXPECT_EQ(found[1]->gameObject()->name, "North");
    EXPECT_EQ(found[2]->gameObject()->name, "West");
}

// With static colliders and with crowd bodies.
class RingTest : public ::testing::TestWithParam<bool> {};

TEST_P(RingTest, RingKeepsCentresBeyondTheInnerRadiusSoAFullBufferHoldsTheFront) {
    // A packed row of 20 circles along +x (centres 0.5 to 10), and one at the query's centre.
    PhysicsScene scene;
    // Sets every bit, which covers the 21 balls made here; Ball gives crowd bodies to the first 32
    // at most.
    scene.crowdMask = GetParam() ? ~0u : 0u;
    // Crowd bodies need a kind other than STATIC, because Ball adds a Rigidbody, and with it the
    // crowd flag, only then.
    const BodyKind kind = GetParam() ? BodyKind::KINEMATIC : BodyKind::STATIC;
    scene.Ball("Centre", {0.f, 0.f, 0.f}, 0.5f, kind);
    // Multiples of 0.5 are exact in a float, so R14 sits at exactly 7 and really tests the strict
    // comparison with the inner radius.
    for (int i = 1; i <= 20; ++i)
        scene.Ball("R" + std::to_string(i), {0.5f * static_cast<float>(i), 0.f, 0.f}, 0.25f, kind);
    scene.Step();
    std::array<Collider*, 3> buffer{};
    // The whole disc fills the buffer with the nearest; the ring from 7 keeps what lies past 7 (strictly).
    EXPECT_EQ(Names(buffer, Physics::OverlapSphereNonAlloc({0.f, 0.f, 0.f}, 8.8f, buffer)),
              (std::vector<std::string>{"Centre", "R1", "R2"}));
    // R15 to R18 qualify: R18's centre is at 9, but its rim at 8.75 is still within 8.8. The three
    // places go to the nearest of them. The inner radius is measured to the centres, so R14 at 7
    // is out although its rim reaches 7.25.
    EXPECT_EQ(Names(buffer, Physics::OverlapRingNonAlloc({0.f, 0.f, 0.f}, 7.f, 8.8f, buffer)),
              (std::vector<std::string>{"R15", "R16", "R17"}));
    // An inner radius of 0 skips only a centre lying exactly on the query's centre.
    EXPECT_EQ(Names(buffer, Physics::OverlapRingNonAlloc({0.f, 0.f, 0.f}, 0.f, 0.6f, buffer)),
              (std::vector<std::string>{"R1"}));
}

INSTANTIATE_TEST_SUITE_P(Colliders, RingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CrowdBodies" : "Statics";
                         });

TEST(OverlapTest, SeesTransformChangesAtTheNextStep) {
    PhysicsScene scene;
    engine::GameObject* c = scene.Ball("C", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    scene.Step();
    c->transform().SetPosition({10.f, 0.f, 0.f});
    // The query still answers from the place taken over at the last step, so the new position is
    // empty until the next one.
    EXPECT_EQ(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).size(), 0u);
    scene.Step();
    EXPECT_EQ(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).size(), 1u);
    c->transform().SetPosition({20.f, 0.f, 0.f});
    // Brings the moved transform to the queries without advancing the world.
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere({20.f, 0.f, 0.f}, 0.1f).size(), 1u);
}

// ---- rays ----

// With B a Box2D body and a crowd body.
class RaycastTest : public ::testing::TestWithParam<bool> {
protected:
    // Along +x: A (layer 8) at 2, B (layer 9) at 4, a trigger at 6, a wall face at 7.5.
    void SetUp() override {
        // Bit 1 is B, the second ball. Walls are not counted, so adding one would not shift the
        // bits, but a ball made before B would.
        scene.crowdMask = GetParam() ? 2u : 0u;
        scene.Ball("A", {2.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, false, 8);
        scene.Ball("B", {4.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, false, 9);
        scene.Ball("T", {6.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true);
        scene.Wall("W", {8.f, 0.f, 0.f}, {1.f, 1.f, 4.f});
        scene.Step();
    }
    // GoogleTest builds a new fixture object for each test, so each gets a fresh world. Only one
    // scene should be alive at a time, since they share the static journal pointer and the
    // destructor clears it.
    PhysicsScene scene;
};

// The ray runs at height 1 while the bodies lie at 0: it still hits, and the point keeps the ray's
// height. A's near rim is at 2 - 0.5 = 1.5, and the normal points back towards the origin of the
// ray.
TEST_P(RaycastTest, ReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "A");
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_FLOAT_EQ(hit.point.x, 1.5f);
    EXPECT_FLOAT_EQ(hit.point.y, 1.f);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.f);
    // A is static, so Ball gave it no Rigidbody.
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_P(RaycastTest, MaskSkipsLayers) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit, 100.f, 1u << 9));
    EXPECT_EQ(hit.collider->gameObject()->name, "B");
    EXPECT_NE(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, 1u << 20));
}

// The two lengths bracket A's near rim at 1.5.
TEST_P(RaycastTest, MaxDistanceEndsTheRay) {
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.4f));
    EXPECT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.6f));
}

TEST_P(RaycastTest, StartingInsideAColliderMissesIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "B");
    // From the middle of the wall back along -x the wall itself is skipped, and the next hit is
    // the trigger, which counts because the scene turns trigger hits on.
    ASSERT_TRUE(Physics::Raycast({8.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "T");
}

TEST_P(RaycastTest, DirectionIsTakenOnThePlane) {
    RaycastHit hit;
    // The height part is dropped and the rest is brought to unit length, so the distance stays
    // 1.5; measured in lengths of (3, 0, 0) it would be 0.5.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {3.f, 7.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "A");
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    // A vertical direction has nothing left on the plane, which gives no hit.
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}));
}

TEST_P(RaycastTest, NonAllocListsHitsNearestFirst) {
    std::array<RaycastHit, 8> hits;
    int n = Physics::RaycastNonAlloc({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hits);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "A");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "B");
    EXPECT_EQ(hits[2].collider->gameObject()->name, "T");
    EXPECT_EQ(hits[3].collider->gameObject()->name, "W");
    EXPECT_FLOAT_EQ(hits[3].distance, 7.5f);
    // Without the trigger A, B and W remain, and a span of two keeps the nearer two.
    n = Physics::RaycastNonAlloc({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, std::span(hits).first(2), 100.f,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[1].collider->gameObject()->name, "B");
    // Starts beyond B's far rim at 4.5 and ignores the trigger, so only the wall is left.
    n = Physics::RaycastNonAlloc({5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hits, 100.f,
                                 Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "W");
}

TEST_P(RaycastTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    // Layer 2 is not part of the default raycast mask, so the ray passes A and reaches B.
    scene.world.Find("A")->layer = 2;
    scene.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "B");
}

INSTANTIATE_TEST_SUITE_P(Bodies, RaycastTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "CrowdBody" : "Box2DBody";
                         });

// ---- scale and shapes ----

struct ShapeCase {
    const char* name;
    // Adds the collider to an object whose scale and yaw are already set.
    std::function<void(engine::GameObject&)> make;
    Vector3 scale;
    // Degrees about the vertical axis.
    float yaw;
    // Points on the plane that must be inside, and outside, the shape.
    Vector3 inside;
    Vector3 outside;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeScaleTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeScaleTest, ScaleAndTurnApplyToTheShape) {
    const ShapeCase& c = GetParam();
    PhysicsScene scene;
    engine::GameObject* go = scene.world.CreateGameObject("S");
    go->transform().SetLocalScale(c.scale);
    go->transform().SetEulerAngles({0.f, c.yaw, 0.f});
    c.make(*go);
    scene.Step();
    // A radius of 0 turns the overlap into a point test, so the result depends on the shape's own
    // extent alone.
    EXPECT_EQ(Physics::OverlapSphere(c.inside, 0.f).size(), 1u) << "inside";
    EXPECT_EQ(Physics::OverlapSphere(c.outside, 0.f).size(), 0u) << "outside";
}

void Sphere(engine::GameObject& go) {
    go.AddComponent<engine::SphereCollider>()->radius = 0.5f;
}
void Capsule(engine::GameObject& go) {
    go.AddComponent<engine::CapsuleCollider>()->radius = 0.5f;
}
void Box(engine::GameObject& go) {
    go.AddComponent<engine::BoxCollider>()->size = {1.f, 1.f, 1.f};
}
// Checks that the offset follows the transform: scaled by 2 in x, (1, 0, 0) becomes (2, 0, 0), and
// a yaw of 90 carries it to (0, 0, -2).
void OffsetSphere(engine::GameObject& go) {
    auto* s = go.AddComponent<engine::SphereCollider>();
    s->radius = 0.5f;
    s->center = {1.f, 0.f, 0.f};
}

// Most point pairs lie 0.05 either side of the expected edge. A sphere takes the largest scale of
// all three axes, so a y scale of 3 gives radius 1.5 even along x. A capsule leaves y out and
// takes the larger of x and z, so a z scale of 2 gives radius 1 along x too. A box scales each
// axis by itself: 4 in x gives a half length of 2, which a yaw of 90 lays along z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeScaleTest,
    ::testing::Values(
        ShapeCase{"SphereUnscaled", Sphere, {1.f, 1.f, 1.f}, 0.f, {0.f, 0.f, 0.45f}, {0.f, 0.f, 0.55f}},
        ShapeCase{
            "SphereTakesLargestAxis", Sphere, {1.f, 3.f, 1.f}, 0.f, {1.45f, 0.f, 0.f}, {1.55f, 0.f, 0.f}},
        ShapeCase{
            "CapsuleIgnoresHeightScale", Capsule, {1.f, 3.f, 1.f}, 0.f, {0.45f, 0.f, 0.f}, {0.55f, 0.f, 0.f}},
        ShapeCase{"CapsuleScaledAcross", Capsule, {1.f, 1.f, 2.f}, 0.f, {0.95f, 0.f, 0.f}, {1.05f, 0.f, 0.f}},
        ShapeCase{"BoxScaledPerAxis", Box, {4.f, 1.f, 1.f}, 0.f, {1.95f, 0.f, 0.f}, {0.f, 0.f, 0.55f}},
        ShapeCase{
            "BoxTurnedAboutTheVertical", Box, {4.f, 1.f, 1.f}, 90.f, {0.f, 0.f, 1.95f}, {1.f, 0.f, 0.f}},
        ShapeCase{"CentreScaledAndTurned",
                  OffsetSphere,
                  {2.f, 1.f, 1.f},
                  90.f,
                  {0.f, 0.f, -2.f},
                  {2.f, 0.f, 0.f}}));

// The world radius goes from 0.5 * 2 = 1 to 0.5 when the parent shrinks, then back to 1 when the
// child's own radius is doubled. The point at 0.95 is therefore in, out and in again, with a step
// after each change.
TEST(ShapeScaleTest, ParentScaleAndLaterChangesApply) {
    PhysicsScene scene;
    engine::GameObject* parent = scene.world.CreateGameObject("P");
    parent->transform().SetLocalScale({2.f, 2.f, 2.f});
    engine::GameObject* child = scene.world.CreateGameObject("C", &parent->transform());
    child->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    scene.Step();
    EXPECT_EQ(Physics::OverlapSphere({0.95f, 0.f, 0.f}, 0.f).size(), 1u);
    parent->transform().SetLocalScale({1.f, 1.f, 1.f});
    scene.Step();
    EXPECT_EQ(Physics::OverlapSphere({0.95f, 0.f, 0.f}, 0.f).size(), 0u);
    child->GetComponent<engine::SphereCollider>()->radius = 1.f;
    scene.Step();
    EXPECT_EQ(Physics::OverlapSphere({0.95f, 0.f, 0.f}, 0.f).size(), 1u);
}

}  // namespace
