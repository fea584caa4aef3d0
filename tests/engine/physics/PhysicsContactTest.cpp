/*
 * Checks which contact events reach which objects, and in which step. Tests place balls and walls
 * at known distances, step the scene, and compare scene.Take() with the exact lines expected;
 * Take() also empties the journal, so each comparison covers what happened since the last one.
 * Lines read receiver, event, other object, and their order is part of most expectations. The
 * groups cover triggers, solid collisions, the layer matrix, objects that leave while touching,
 * changes made inside callbacks, and who hears about child colliders.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;
using physics_test::BodyKind;
using physics_test::BodyOf;
using physics_test::ColliderOf;
using physics_test::ContactJournal;
using physics_test::KindName;
using physics_test::PhysicsScene;
using Journal = std::vector<std::string>;

/// Teleports an object: a body through its rigid body, a static collider through its transform.
void MoveTo(GameObject* go, const Vector3& p) {
    // A null body selects the transform route, so one helper serves the three body kinds.
    if (engine::Rigidbody* rb = BodyOf(go)) {
        rb->SetPosition(p);
    } else {
        go->transform().SetPosition(p);
    }
}

// ---- triggers for every pair of body types ----

// The fourth value makes the other ball a crowd body (when it is a solid body).
using TriggerPair = std::tuple<BodyKind, BodyKind, bool, bool>;

class TriggerPairTest : public ::testing::TestWithParam<TriggerPair> {};

TEST_P(TriggerPairTest, EntersAndExitsWhateverTheBodyTypes) {
    const auto [triggerKind, otherKind, otherIsTrigger, crowd] = GetParam();
    PhysicsScene scene;
    // Bit 1 stands for the second ball made, which is O.
    scene.crowdMask = crowd ? 2u : 0u;
    // The centres are 1.5 apart and the radii add up to 1, so the pair starts clear by 0.5.
    GameObject* t = scene.Ball("T", {-1.5f, 0.f, 0.f}, 0.5f, triggerKind, true);
    GameObject* o = scene.Ball("O", {0.f, 0.f, 0.f}, 0.5f, otherKind, otherIsTrigger);
    scene.Step();
    EXPECT_EQ(scene.Take(), Journal{});

    // The centres are now 0.5 apart, a clear overlap. The move is a teleport, so the very next
    // step must report it.
    MoveTo(t, {-0.5f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerEnter:O", "O:TriggerEnter:T"}));
    // An overlap that goes on adds no further lines.
    scene.Step(3);
    EXPECT_EQ(scene.Take(), Journal{});

    MoveTo(t, {-1.5f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerExit:O", "O:TriggerExit:T"}));
    // Half a unit of overlap lasted four steps; a solid pair with a dynamic body would have been
    // pushed apart.
    EXPECT_FLOAT_EQ(o->transform().position().x, 0.f) << "a trigger pushes nothing";
}

// Lists 3 * 3 kinds with the other ball solid or a trigger, 18 in all, and adds a crowd variant
// where the other ball is solid and has a body, 6 more, for 24 cases.
std::vector<TriggerPair> TriggerPairs() {
    std::vector<TriggerPair> pairs;
    for (BodyKind t : {BodyKind::STATIC, BodyKind::KINEMATIC, BodyKind::DYNAMIC}) {
        for (BodyKind o : {BodyKind::STATIC, BodyKind::KINEMATIC, BodyKind::DYNAMIC}) {
            for (bool trigger : {false, true}) {
                pairs.emplace_back(t, o, trigger, false);
                if (o != BodyKind::STATIC && !trigger) pairs.emplace_back(t, o, trigger, true);
            }
        }
    }
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(AllPairs, TriggerPairTest, ::testing::ValuesIn(TriggerPairs()),
                         [](const ::testing::TestParamInfo<TriggerPair>& info) {
                             // The name spells out all four values, which keeps it unique as gtest
                             // requires.
                             return std::string(KindName(std::get<0>(info.param))) + "TriggerWith" +
                                    (std::get<3>(info.param) ? "Crowd" : "") +
                                    KindName(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "Trigger" : "Solid");
                         });

// Two equal pairs in separate lanes differ in how the trigger gets to the same spot. MovePosition
// moves it during the step and the overlap is seen in the following one; SetPosition places it
// beforehand, so the same step sees it.
TEST(TriggerTimingTest, MotionIsSeenOneStepAfterArrivalAndTeleportsAtOnce) {
    PhysicsScene scene;
    GameObject* mover = scene.Ball("M", {-1.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, true);
    GameObject* jumper = scene.Ball("J", {-1.5f, 0.f, 3.f}, 0.5f, BodyKind::KINEMATIC, true);
    scene.Ball("O", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    scene.Ball("P", {0.f, 0.f, 3.f}, 0.5f, BodyKind::STATIC);
    scene.Step();
    BodyOf(mover)->MovePosition({-0.5f, 0.f, 0.f});
    BodyOf(jumper)->SetPosition({-0.5f, 0.f, 3.f});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"J:TriggerEnter:P", "P:TriggerEnter:J"}));
    // M has already arrived although no event has been sent for it yet.
    EXPECT_FLOAT_EQ(mover->transform().position().x, -0.5f);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"M:TriggerEnter:O", "O:TriggerEnter:M"}));
}

// ---- collisions ----

struct CollisionCase {
    const char* name;
    BodyKind mover;
    BodyKind other;
    // True where at least one of the pair is dynamic; two bodies that the solver cannot push send
    // no collision events.
    bool collides;
    friend void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }
};

// The second value says which of the two balls are crowd bodies.
class CollisionPairTest : public ::testing::TestWithParam<std::tuple<CollisionCase, unsigned>> {};

// Drives A into B for each pairing and each choice of crowd bodies. Where a contact is expected it
// checks the events, then the contact data as seen from both sides, then the exit.
TEST_P(CollisionPairTest, NeedsADynamicBody) {
    const CollisionCase& c = std::get<0>(GetParam());
    PhysicsScene scene;
    scene.crowdMask = std::get<1>(GetParam());
    GameObject* a = scene.Ball("A", {-2.f, 0.f, 0.f}, 0.5f, c.mover);
    GameObject* b = scene.Ball("B", {0.f, 0.f, 0.f}, 0.5f, c.other);
    scene.Step();
    // Either way A advances 0.1 per step: 5 u/s * 0.02 s, or a target 0.1 ahead. The gap of 1
    // closes after ten steps, and thirty would take an unhindered A from -2 to 1, right through B.
    for (int i = 0; i < 30; ++i) {
        if (c.mover == BodyKind::DYNAMIC) {
            BodyOf(a)->SetVelocity({5.f, 0.f, 0.f});
        } else {
            BodyOf(a)->MovePosition(a->transform().position() + Vector3(0.1f, 0.f, 0.f));
        }
        scene.Step();
    }
    const Journal entered = scene.Take();
    if (!c.collides) {
        EXPECT_EQ(entered, Journal{});
        return;
    }
    // One enter each over thirty steps: renewing the velocity each step must not break the contact
    // and start it again.
    EXPECT_EQ(entered, (Journal{"A:CollisionEnter:B", "B:CollisionEnter:A"}));
    const engine::Collision& seen = a->GetComponent<ContactJournal>()->last;
    EXPECT_EQ(seen.collider, ColliderOf(b));
    EXPECT_EQ(seen.thisCollider, ColliderOf(a));
    // An assertion that ends the test, because contacts[0] is read next.
    ASSERT_GE(seen.contactCount, 1);
    // The normal points towards the object that receives the event, so A sees -1 here and B sees
    // +1 for the same contact.
    EXPECT_NEAR(seen.contacts[0].normal.x, -1.f, 1e-4f) << "pushes A away from B";
    // A's centre is at about -1 on contact, and its radius of 0.5 puts the touching point at -0.5.
    EXPECT_NEAR(seen.contacts[0].point.x, -0.5f, 0.05f);
    EXPECT_NEAR(seen.relativeVelocity.x, c.other == BodyKind::DYNAMIC ? -5.f : -5.f, 5.f);
    EXPECT_NEAR(b->GetComponent<ContactJournal>()->last.contacts[0].normal.x, 1.f, 1e-4f);

    // The velocity is cleared first so that A stays at the far spot and does not head back towards
    // B.
    BodyOf(a)->SetVelocity({0.f, 0.f, 0.f});
    BodyOf(a)->SetPosition({-10.f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"A:CollisionExit:B", "B:CollisionExit:A"}));
}

// Five pairings times the four masks 0 to 3 (none, A, B, both) make 20 tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionPairTest,
    ::testing::Combine(
        ::testing::Values(
            CollisionCase{"DynamicAgainstStatic", BodyKind::DYNAMIC, BodyKind::STATIC, true},
            CollisionCase{"DynamicAgainstKinematic", BodyKind::DYNAMIC, BodyKind::KINEMATIC, true},
            CollisionCase{"DynamicAgainstDynamic", BodyKind::DYNAMIC, BodyKind::DYNAMIC, true},
            CollisionCase{"KinematicAgainstStatic", BodyKind::KINEMATIC, BodyKind::STATIC, false},
            CollisionCase{"KinematicAgainstKinematic", BodyKind::KINEMATIC, BodyKind::KINEMATIC, false}),
        ::testing::Values(0u, 1u, 2u, 3u)),
    [](const ::testing::TestParamInfo<std::tuple<CollisionCase, unsigned>>& info) {
        return std::string(std::get<0>(info.param).name) + physics_test::CrowdName(std::get<1>(info.param));
    });

TEST(CollisionTest, DynamicBodyStopsAtAWallAndWritesItsPoseBack) {
    PhysicsScene scene;
    // Starts at y 0.5 while the wall is centred on y 0, so any height lost in the plane of the
    // simulation would show.
    GameObject* a = scene.Ball("A", {-3.f, 0.5f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Wall("W", {0.f, 0.f, 0.f}, {1.f, 1.f, 10.f});
    scene.Step();
    for (int i = 0; i < 50; ++i) {
        // Set again before each step because the wall takes the velocity away; this keeps A
        // pressed against it.
        BodyOf(a)->SetVelocity({5.f, 0.f, 0.f});
        scene.Step();
    }
    // The wall's face is at -0.5 and the radius is 0.5, so the centre rests at -1. The way there
    // is 2 units, or 20 of the 50 steps.
    EXPECT_NEAR(a->transform().position().x, -1.f, 0.02f);
    EXPECT_FLOAT_EQ(a->transform().position().y, 0.5f) << "height stays in the transform";
    EXPECT_NEAR(BodyOf(a)->position().x, a->transform().position().x, 1e-6f);
}

// ---- the layer matrix ----

class LayerMatrixTest : public ::testing::Test {
protected:
    // The matrix is shared by the whole process, so a pair left ignored would leak into later
    // tests.
    void TearDown() override { Physics::ResetLayerCollisionMatrix(); }
    // gtest builds a new fixture for each test, so each one starts with an empty scene.
    PhysicsScene scene;
};

TEST_F(LayerMatrixTest, IgnoredLayersPassThroughEachOther) {
    // Set as (8, 9) and read back as (9, 8): an ignored pair holds in both directions.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* a = scene.Ball("A", {-2.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, false, 8);
    GameObject* b = scene.Ball("B", {2.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, false, 9);
    // Shares layer 9 with B. That pair is still allowed, so B triggers it while A, on layer 8,
    // passes without an event.
    scene.Ball("T", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true, 9);
    scene.Step();
    BodyOf(a)->SetVelocity({10.f, 0.f, 0.f});
    BodyOf(b)->SetVelocity({-10.f, 0.f, 0.f});
    // 0.2 units per step for 30 steps is 6 units: A goes from -2 to 4 and B from 2 to -4, straight
    // through each other.
    scene.Step(30);
    EXPECT_GT(a->transform().position().x, 2.f);
    EXPECT_LT(b->transform().position().x, -2.f);
    EXPECT_EQ(scene.Take(),
              (Journal{"B:TriggerEnter:T", "T:TriggerEnter:B", "B:TriggerExit:T", "T:TriggerExit:B"}));
}

TEST_F(LayerMatrixTest, IgnoringWhileTouchingEndsTheContactAtTheNextStep) {
    scene.Ball("A", {0.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, true, 8);
    scene.Ball("B", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, false, 9);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"A:TriggerEnter:B", "B:TriggerEnter:A"}));
    Physics::IgnoreLayerCollision(9, 8, true);
    // Changing the matrix sends nothing by itself; the exit waits for the step.
    EXPECT_EQ(scene.Take(), Journal{});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"A:TriggerExit:B", "B:TriggerExit:A"}));
    // Nothing has moved, so allowing the pair again must be enough for the standing overlap to
    // enter anew.
    Physics::IgnoreLayerCollision(8, 9, false);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"A:TriggerEnter:B", "B:TriggerEnter:A"}));
}

TEST_F(LayerMatrixTest, ChangingAnObjectsLayerRefilters) {
    Physics::IgnoreLayerCollision(8, 8);
    GameObject* a = scene.Ball("A", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true, 8);
    scene.Ball("B", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, false, 8);
    scene.Step();
    EXPECT_EQ(scene.Take(), Journal{});
    // Layer 8 ignores itself but not 9, so the overlap that was filtered out becomes a valid pair
    // at the next step.
    a->layer = 9;
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"A:TriggerEnter:B", "B:TriggerEnter:A"}));
}

// Walks one trigger through the ways a filtered pair can become active: an object on an allowed
// layer appears, the matrix changes, or the trigger's own layer changes. Each has to be picked up
// at the next step although T itself stays in place.
TEST_F(LayerMatrixTest, TriggerOnALayerThatCollidesWithNoLayerInUsePairsOnceItDoes) {
    // Layer 10 collides only with layer 12, which nothing is on at first.
    for (int layer = 0; layer < 32; ++layer)
        Physics::IgnoreLayerCollision(10, layer, layer != 12);
    GameObject* t = scene.Ball("T", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC, true, 10);
    scene.Ball("B", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, false, 9);
    scene.Step();
    EXPECT_EQ(scene.Take(), Journal{});
    // The query covers x -0.5 to -0.3. T reaches from -0.5 to 0.5 and B starts at 0, so T alone is
    // found, whatever the matrix says about its layer.
    EXPECT_EQ(Physics::OverlapSphere({-0.4f, 0.f, 0.f}, 0.1f), std::vector<engine::Collider*>{ColliderOf(t)})
        << "queries find it all the same";

    // Overlaps T from the left, and its arrival puts layer 12 to use for the first time.
    scene.Ball("C", {-0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC, false, 12);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerEnter:C", "C:TriggerEnter:T"})) << "a new layer in use";
    Physics::IgnoreLayerCollision(10, 12, true);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerExit:C", "C:TriggerExit:T"}));
    Physics::IgnoreLayerCollision(10, 9, false);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerEnter:B", "B:TriggerEnter:T"})) << "a matrix change";
    Physics::IgnoreLayerCollision(10, 9, true);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"T:TriggerExit:B", "B:TriggerExit:T"}));
    // Layer 11 still collides with both 9 and 12, so B and C enter in the same step.
    t->layer = 11;
    scene.Step();
    // Two pairs with two receivers each give four lines. They are searched for one by one because
    // the order of the two pairs is left open.
    const Journal entered = scene.Take();
    EXPECT_EQ(entered.size(), 4u) << "a layer change";
    for (const char* line : {"T:TriggerEnter:B", "B:TriggerEnter:T", "T:TriggerEnter:C", "C:TriggerEnter:T"})
        EXPECT_NE(std::find(entered.begin(), entered.end(), line), entered.end()) << line;
}

TEST_F(LayerMatrixTest, RejectsLayersOutOfRange) {
    testing_support::LogCapture log;
    // The first value past the valid range.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layers must be from 0 to 31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
    // The whole mask is compared, so a rejected call that changed some other layer's bit would be
    // noticed too.
    EXPECT_EQ(Physics::LayerCollisionMask(3), Physics::kAllLayers);
}

// ---- leaving physics while touching ----

struct LeaveCase {
    const char* name;
    // Run once on O while it overlaps Z.
    std::function<void(GameObject*)> leave;
    // Lines due by the end of that frame, before another physics step.
    Journal expected;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// The second value makes O a crowd body.
class LeaveTest : public ::testing::TestWithParam<std::tuple<LeaveCase, bool>> {};

// An object that leaves physics while touching must still end its contacts, without waiting for a
// step and without ending them twice.
TEST_P(LeaveTest, SendsTheExits) {
    const LeaveCase& c = std::get<0>(GetParam());
    PhysicsScene scene;
    scene.crowdMask = std::get<1>(GetParam()) ? 2u : 0u;
    scene.Ball("Z", {0.f, 0.f, 0.f}, 1.f, BodyKind::STATIC, true);
    GameObject* o = scene.Ball("O", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"Z:TriggerEnter:O", "O:TriggerEnter:Z"}));
    c.leave(o);
    scene.world.Tick(0.001f);  // ends the frame (deferred destruction) without a physics step
    EXPECT_EQ(scene.Take(), c.expected);
    // Later steps must not repeat the exits or find the old overlap again.
    scene.Step(2);
    EXPECT_EQ(scene.Take(), Journal{});
}

// Z gets its exit in all five cases. O gets one just where its object stays active and loses no
// more than the collider; a deactivated or destroyed object hears nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveTest,
    ::testing::Combine(
        ::testing::Values(
            LeaveCase{"ColliderDisabled",
                      [](GameObject* o) { ColliderOf(o)->SetEnabled(false); },
                      {"Z:TriggerExit:O", "O:TriggerExit:Z"}},
            LeaveCase{"ObjectDeactivated", [](GameObject* o) { o->SetActive(false); }, {"Z:TriggerExit:O"}},
            LeaveCase{"ObjectDestroyed", [](GameObject* o) { engine::Destroy(o); }, {"Z:TriggerExit:O"}},
            LeaveCase{"ColliderDestroyed",
                      [](GameObject* o) { engine::Destroy(ColliderOf(o)); },
                      {"Z:TriggerExit:O", "O:TriggerExit:Z"}},
            LeaveCase{"ParentDeactivated",
                      [](GameObject* o) {
                          // O itself stays switched on here and becomes inactive through its new
                          // parent, which must count the same.
                          GameObject* parent = o->world()->CreateGameObject("P");
                          o->transform().SetParent(&parent->transform());
                          parent->SetActive(false);
                      },
                      {"Z:TriggerExit:O"}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LeaveCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Crowd" : "");
    });

// Switching off and on between two steps leaves the overlap as it was, yet it has to count as a
// new contact and not as one that went on.
TEST(LeaveTest, ReenabledColliderEntersAgainAtTheNextStep) {
    PhysicsScene scene;
    scene.Ball("Z", {0.f, 0.f, 0.f}, 1.f, BodyKind::STATIC, true);
    GameObject* o = scene.Ball("O", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    scene.Step();
    ColliderOf(o)->SetEnabled(false);
    ColliderOf(o)->SetEnabled(true);
    // Drops the exits sent by the disabling, so that the next check sees the enters alone.
    scene.Take();
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"Z:TriggerEnter:O", "O:TriggerEnter:Z"}));
}

TEST(LeaveTest, SolidColliderDisabledSendsCollisionExits) {
    PhysicsScene scene;
    GameObject* a = scene.Ball("A", {-2.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Wall("W", {0.f, 0.f, 0.f}, {1.f, 1.f, 4.f});
    scene.Step();
    for (int i = 0; i < 20; ++i) {
        BodyOf(a)->SetVelocity({5.f, 0.f, 0.f});
        scene.Step();
    }
    EXPECT_EQ(scene.Take(), (Journal{"A:CollisionEnter:W", "W:CollisionEnter:A"}));
    // No step follows before the check: disabling sends the exits at once, to both sides.
    ColliderOf(scene.world.Find("W"))->SetEnabled(false);
    EXPECT_EQ(scene.Take(), (Journal{"A:CollisionExit:W", "W:CollisionExit:A"}));
}

// ---- changes made inside callbacks ----

TEST(CallbackChangeTest, BodyTurnedKinematicInsideATriggerStopsAfterTheStep) {
    PhysicsScene scene;
    GameObject* zone = scene.Ball("Z", {0.f, 0.f, 0.f}, 1.f, BodyKind::STATIC, true);
    GameObject* ball = scene.Ball("B", {-3.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    // Runs while the step is handing out events, so the switch has to be taken up without
    // disturbing the rest of that step.
    zone->GetComponent<ContactJournal>()->onTriggerEnter = [](engine::Collider& other) {
        other.attachedRigidbody()->isKinematic = true;
    };
    scene.Step();
    BodyOf(ball)->SetVelocity({10.f, 0.f, 0.f});
    // The ball covers 0.2 per step and reaches the zone's edge at x -1.5 in the eighth step, so
    // ten steps include the event.
    scene.Step(10);
    EXPECT_EQ(scene.Take(), (Journal{"Z:TriggerEnter:B", "B:TriggerEnter:Z"}));
    const float stopped = ball->transform().position().x;
    EXPECT_LT(stopped, 0.f);
    // A ball still moving at 10 u/s would cover another unit in these five steps.
    scene.Step(5);
    EXPECT_FLOAT_EQ(ball->transform().position().x, stopped);
    EXPECT_EQ(BodyOf(ball)->velocity(), Vector3(0.f));
    EXPECT_EQ(scene.Take(), Journal{}) << "the switch keeps the overlap going";
}

TEST(CallbackChangeTest, BodyTurnedDynamicInsideACollisionMovesOn) {
    PhysicsScene scene;
    GameObject* mover = scene.Ball("M", {-2.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    GameObject* sleeper = scene.Ball("S", {0.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    sleeper->GetComponent<ContactJournal>()->onCollisionEnter = [sleeper](const engine::Collision&) {
        engine::Rigidbody* rb = BodyOf(sleeper);
        // The order matters: a kinematic body ignores forces, so the flag must be cleared before
        // the push.
        rb->isKinematic = false;
        rb->AddForce({3.f, 0.f, 0.f}, engine::ForceMode::VelocityChange);
    };
    scene.Step();
    BodyOf(mover)->SetVelocity({5.f, 0.f, 0.f});
    scene.Step(20);
    EXPECT_FALSE(BodyOf(sleeper)->isKinematic);
    EXPECT_GT(sleeper->transform().position().x, 0.5f);
    const Journal j = scene.Take();
    // Later contacts between the two may add lines, so the first two alone are compared.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "M:CollisionEnter:S");
    EXPECT_EQ(j[1], "S:CollisionEnter:M");
}

// The shot touches two bodies in one step and switches itself off at the first. E1 still gets the
// enter it is owed, both sides then get exits, and E2 must hear nothing.
TEST(CallbackChangeTest, ColliderDisabledInACallbackMissesTheRestOfTheStep) {
    PhysicsScene scene;
    GameObject* shot = scene.Ball("Shot", {-3.f, 0.f, 0.f}, 0.25f, BodyKind::KINEMATIC, true);
    scene.Ball("E1", {0.f, 0.f, -0.4f}, 0.5f, BodyKind::DYNAMIC);
    scene.Ball("E2", {0.f, 0.f, 0.9f}, 0.5f, BodyKind::DYNAMIC);
    shot->GetComponent<ContactJournal>()->onTriggerEnter = [shot](engine::Collider&) {
        ColliderOf(shot)->SetEnabled(false);
    };
    scene.Step();
    // With radius 0.25 the shot covers z 0 to 0.5. E1 reaches up to 0.1 and E2 starts at 0.4, so
    // both overlap it, while E1 and E2 are 0.3 apart.
    BodyOf(shot)->SetPosition({0.f, 0.f, 0.25f});
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"Shot:TriggerEnter:E1", "E1:TriggerEnter:Shot", "Shot:TriggerExit:E1",
                                     "E1:TriggerExit:Shot"}));
}

// ---- receivers ----

TEST(ReceiverTest, RigidBodyObjectHearsItsChildColliders) {
    PhysicsScene scene;
    scene.Ball("Z", {0.f, 0.f, 0.f}, 1.f, BodyKind::STATIC, true);
    GameObject* parent = scene.world.CreateGameObject("Parent");
    parent->transform().SetPosition({3.f, 0.f, 0.f});
    parent->AddComponent<engine::Rigidbody>()->isKinematic = true;
    parent->AddComponent<ContactJournal>();
    for (const char* name : {"Left", "Right"}) {
        GameObject* child = scene.world.CreateGameObject(name, &parent->transform());
        // The children sit 0.6 apart with radii of 0.4, so they overlap each other by 0.2.
        child->transform().SetLocalPosition({name[0] == 'L' ? -0.3f : 0.3f, 0.f, 0.f});
        child->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        child->AddComponent<ContactJournal>();
    }
    scene.Step();
    EXPECT_EQ(scene.Take(), Journal{}) << "colliders of one body never meet";
    // The children have no body of their own and belong to the one on the parent.
    EXPECT_EQ(ColliderOf(parent->GetChild(0))->attachedRigidbody(), BodyOf(parent));
    // Puts Left at x 1.2, reaching in to 0.8 and so into the zone of radius 1, while Right at 1.8
    // starts at 1.4 and stays out.
    BodyOf(parent)->SetPosition({1.5f, 0.f, 0.f});
    scene.Step();
    // Z is told about the child that owns the collider, not the parent. The parent hears the event
    // as well, after the child.
    EXPECT_EQ(scene.Take(), (Journal{"Z:TriggerEnter:Left", "Left:TriggerEnter:Z", "Parent:TriggerEnter:Z"}));
}

TEST(ReceiverTest, DisabledBehavioursStillHear) {
    PhysicsScene scene;
    scene.Ball("Z", {0.f, 0.f, 0.f}, 1.f, BodyKind::STATIC, true);
    GameObject* o = scene.Ball("O", {0.5f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    // Disabling the receiver leaves its collider and object active, and contact events must still
    // be delivered to it.
    o->GetComponent<ContactJournal>()->SetEnabled(false);
    scene.Step();
    EXPECT_EQ(scene.Take(), (Journal{"Z:TriggerEnter:O", "O:TriggerEnter:Z"}));
}

}  // namespace
