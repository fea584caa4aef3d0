/*
 * Checks how rigid bodies behave across physics steps: velocity from forces, poses passing between
 * transform and body, motion that covers much ground in one step, repeatable runs, and physics
 * settings read from content. A typical test builds a PhysicsScene, adds balls and walls, steps
 * once to bring them into the simulation, makes a change, steps again and reads the result from
 * the transform, the body, an overlap query or the journal of contact events. Expected distances
 * rest on a step of 0.02 s, so 1 u/s moves a body 0.02 units per step. The content tests at the
 * end work on engine-wide state instead of a scene.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/data/Assets.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

using engine::CollisionDetectionMode;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Vector3;
using physics_test::BodyKind;
using physics_test::BodyOf;
using physics_test::PhysicsScene;
using Journal = std::vector<std::string>;

// ---- forces ----

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    // Passed along x unchanged; the mode decides whether mass divides it and whether it is spread
    // over the step.
    float force;
    float velocityNow;    // right after AddForce
    float velocityAfter;  // after one step
    // gtest finds this friend by argument-dependent lookup and prints the case name in place of
    // the struct's raw bytes.
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
};

// The second value makes the body a crowd body.
class ForceTest : public ::testing::TestWithParam<std::tuple<ForceCase, bool>> {};

// Plain and crowd bodies must give the same numbers. Impulse and VelocityChange act at once: 4 on
// mass 8 gives 4 / 8 = 0.5 u/s as an impulse but 4 u/s as a velocity change. Force and
// Acceleration wait for the step, so velocity() still reads 0 after the call: 100 on mass 2 over
// 0.02 s then gives 1 u/s.
TEST_P(ForceTest, ChangesVelocityByMode) {
    const ForceCase& c = std::get<0>(GetParam());
    PhysicsScene scene;
    // Bit 0 stands for the first ball made, and the mask is set before that ball is created.
    scene.crowdMask = std::get<1>(GetParam()) ? 1u : 0u;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    engine::Rigidbody* rb = BodyOf(go);
    rb->mass = c.mass;
    scene.Step();
    rb->AddForce({c.force, 0.f, 0.f}, c.mode);
    EXPECT_FLOAT_EQ(rb->velocity().x, c.velocityNow);
    scene.Step();
    EXPECT_NEAR(rb->velocity().x, c.velocityAfter, 1e-5f);
    // The ball rested at the origin until this step, so its whole displacement is one step at the
    // final velocity: 4 u/s gives 0.08. This also holds for Force, so velocity has to be updated
    // before position within a step.
    EXPECT_NEAR(go->transform().position().x, c.velocityAfter * 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(rb->velocity().z, 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForceTest,
    ::testing::Combine(
        ::testing::Values(ForceCase{"ImpulseMass1", ForceMode::Impulse, 1.f, 4.f, 4.f, 4.f},
                          ForceCase{"ImpulseMass2", ForceMode::Impulse, 2.f, 4.f, 2.f, 2.f},
                          ForceCase{"ImpulseMass8", ForceMode::Impulse, 8.f, 4.f, 0.5f, 0.5f},
                          ForceCase{"VelocityChangeMass1", ForceMode::VelocityChange, 1.f, 4.f, 4.f, 4.f},
                          ForceCase{"VelocityChangeMass8", ForceMode::VelocityChange, 8.f, 4.f, 4.f, 4.f},
                          ForceCase{"ForceOverTheStep", ForceMode::Force, 2.f, 100.f, 0.f, 1.f},
                          ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 8.f, 50.f, 0.f, 1.f}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ForceCase, bool>>& info) {
        // Both halves of the Bool() share the case names, and gtest needs unique test names, hence
        // the suffix.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Crowd" : "");
    });

// The parameterized cases run as Cases/ForceTest, so this plain suite can share the name without a
// fixture clash.
TEST(ForceTest, KinematicBodiesIgnoreForcesAndVelocity) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("K", {0.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    scene.Step();
    BodyOf(go)->AddForce({5.f, 0.f, 0.f}, ForceMode::Impulse);
    EXPECT_EQ(BodyOf(go)->velocity(), Vector3(0.f));
    BodyOf(go)->SetVelocity({5.f, 0.f, 0.f});
    // Five steps at 5 u/s would carry a dynamic ball 0.5 units; a kinematic one must stay where it
    // is.
    scene.Step(5);
    EXPECT_FLOAT_EQ(go->transform().position().x, 0.f);
}

// Two separate lanes, at z 0 and z 3, run the same push against different masses, so the target's
// mass is the one difference between them.
TEST(ForceTest, HeavierBodyIsPushedLess) {
    PhysicsScene scene;
    GameObject* light = scene.Ball("Light", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    GameObject* heavy = scene.Ball("Heavy", {0.f, 0.f, 3.f}, 0.5f, BodyKind::DYNAMIC);
    BodyOf(heavy)->mass = 10.f;
    for (GameObject* pusher : {scene.Ball("P1", {-2.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC),
                               scene.Ball("P2", {-2.f, 0.f, 3.f}, 0.5f, BodyKind::DYNAMIC)}) {
        BodyOf(pusher)->SetVelocity({4.f, 0.f, 0.f});
    }
    // The surfaces start 1 unit apart and a pusher covers 0.08 per step, so contact comes after
    // about 13 steps and leaves time for the push to show.
    scene.Step(30);
    EXPECT_GT(BodyOf(light)->velocity().x, 3.f * BodyOf(heavy)->velocity().x);
    EXPECT_GT(BodyOf(heavy)->velocity().x, 0.f);
}

// ---- transforms and poses ----

TEST(PoseTest, TransformChangesTeleportAtTheNextStep) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 2.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Step();
    go->transform().SetPosition({5.f, 2.f, 5.f});
    // The body keeps its old pose until a step carries the transform's change over.
    EXPECT_FLOAT_EQ(BodyOf(go)->position().x, 0.f);
    scene.Step();
    EXPECT_EQ(BodyOf(go)->position(), Vector3(5.f, 2.f, 5.f));
    EXPECT_EQ(go->transform().position(), Vector3(5.f, 2.f, 5.f));
}

// A step's own write to the transform must not mask a change made straight after it. If it did,
// the ball would go on from its old place near x 0.
TEST(PoseTest, ChangeRightAfterAWriteBackReachesPhysics) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Step();
    BodyOf(go)->SetVelocity({1.f, 0.f, 0.f});
    scene.Step();  // the step writes the pose back; nothing reads the transform before the next change
    go->transform().SetPosition({-5.f, 0.f, 0.f});
    scene.Step();
    // The teleport comes first and the same step then moves the ball on by 1 u/s * 0.02 s, so a
    // teleport also leaves the velocity alone.
    EXPECT_NEAR(BodyOf(go)->position().x, -5.f + 0.02f, 1e-4f);
}

TEST(PoseTest, TurnsOfRoundBodiesThatDoNotTurnStayOutOfBox2DAndOthersTeleport) {
    PhysicsScene scene;
    GameObject* round = scene.Ball("Round", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    BodyOf(round)->freezeRotation = true;
    GameObject* plank = scene.world.CreateGameObject("Plank");
    plank->transform().SetPosition({10.f, 0.f, 0.f});
    // Spans x 8 to 12 and z -0.1 to 0.1 before the turn, so its outline shows whether physics took
    // the rotation. A ball's outline would look the same at any angle.
    plank->AddComponent<engine::BoxCollider>()->size = {4.f, 1.f, 0.2f};
    auto* plankBody = plank->AddComponent<engine::Rigidbody>();
    plankBody->freezeRotation = true;
    scene.Step();
    BodyOf(round)->SetVelocity({0.f, 0.f, 1.f});
    const engine::Quaternion quarter = engine::Quat::Euler(0.f, 90.f, 0.f);
    BodyOf(round)->SetRotation(quarter);
    plankBody->SetRotation(quarter);
    // Read before any step: SetRotation has to show in the transform immediately.
    EXPECT_NEAR(engine::Quat::Angle(round->transform().rotation(), quarter), 0.f, 0.05f) << "at once";
    scene.Step(10);
    EXPECT_NEAR(engine::Quat::Angle(round->transform().rotation(), quarter), 0.f, 0.05f) << "kept";
    // Ten steps at 1 u/s make 0.2; the rotation must neither stop the ball nor change its
    // direction.
    EXPECT_NEAR(round->transform().position().z, 0.2f, 1e-3f) << "still moving as before";
    // The plank turned a quarter: it now lies along z.
    EXPECT_EQ(engine::Physics::OverlapSphere({10.f, 0.f, 1.5f}, 0.05f).size(), 1u);
    // This point lay inside the plank before the turn, so an empty result shows that the old
    // outline is gone.
    EXPECT_EQ(engine::Physics::OverlapSphere({11.5f, 0.f, 0.f}, 0.05f).size(), 0u);
}

TEST(PoseTest, MovesOfAnAncestorReachCollidersAndBodiesBelow) {
    PhysicsScene scene;
    GameObject* holder = scene.world.CreateGameObject("Holder");
    GameObject* still = scene.Ball("Still", {0.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    GameObject* body = scene.Ball("Body", {0.f, 0.f, 3.f}, 0.5f, BodyKind::KINEMATIC);
    still->transform().SetParent(&holder->transform());
    body->transform().SetParent(&holder->transform());
    scene.Step();
    // Neither child is touched here; their new world poses come from the parent alone, and the
    // step has to notice that.
    holder->transform().SetPosition({10.f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(engine::Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).size(), 1u);
    EXPECT_EQ(engine::Physics::OverlapSphere({10.f, 0.f, 3.f}, 0.1f).size(), 1u);
    EXPECT_EQ(engine::Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.1f).size(), 0u);
    EXPECT_EQ(BodyOf(body)->position(), Vector3(10.f, 0.f, 3.f));
    // Moving an object under a moved parent counts as a move of that object.
    GameObject* far = scene.world.CreateGameObject("Far");
    far->transform().SetPosition({0.f, 0.f, -20.f});
    // Passing false keeps the local pose. That is the origin, so the ball lands on the new parent
    // at z -20 instead of staying at x 10.
    still->transform().SetParent(&far->transform(), false);
    scene.Step();
    EXPECT_EQ(engine::Physics::OverlapSphere({0.f, 0.f, -20.f}, 0.1f).size(), 1u);
}

TEST(PoseTest, MovePositionTakesAKinematicBodyThereInOneStep) {
    PhysicsScene scene;
    GameObject* k = scene.Ball("K", {0.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    GameObject* ball = scene.Ball("B", {1.5f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Step();
    // Each target is 0.1 further on, which amounts to 5 u/s. The ball's surface is 0.5 away at
    // first, so the push starts after about five steps.
    for (int i = 1; i <= 20; ++i) {
        BodyOf(k)->MovePosition({0.1f * static_cast<float>(i), 1.f, 0.f});
        scene.Step();
        EXPECT_NEAR(k->transform().position().x, 0.1f * static_cast<float>(i), 1e-5f);
    }
    // Height is taken from the target although the pushing happens in the ground plane: the ball
    // at y 0 is still pushed by a body at y 1.
    EXPECT_FLOAT_EQ(k->transform().position().y, 1.f);
    // The pusher ends at x 2 and the radii add up to 1, so the ball belongs at 3 or beyond; 0.1 is
    // left for overlap in the solver.
    EXPECT_GT(ball->transform().position().x, 2.9f) << "pushed ahead of the kinematic body";
}

TEST(PoseTest, TurnsAboutTheVerticalAxisWithTheEnginesSign) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    // Drag would slow the spin and spoil the expected angle.
    BodyOf(go)->angularDrag = 0.f;
    scene.Step();
    BodyOf(go)->SetAngularVelocity(45.f);
    // 50 steps of 0.02 s make one second, so 45 degrees per second must end at +45 about y. A sign
    // lost between engine and solver would turn the ball the other way.
    scene.Step(50);
    EXPECT_NEAR(go->transform().eulerAngles().y, 45.f, 0.1f);
    EXPECT_NEAR(BodyOf(go)->angularVelocity(), 45.f, 0.5f);
}

TEST(PoseTest, MoveRotationTurnsAKinematicBody) {
    PhysicsScene scene;
    GameObject* k = scene.Ball("K", {0.f, 0.f, 0.f}, 0.5f, BodyKind::KINEMATIC);
    scene.Step();
    BodyOf(k)->MoveRotation(engine::Quat::Euler(0.f, 30.f, 0.f));
    // The whole 30 degrees have to be covered in this single step.
    scene.Step();
    EXPECT_NEAR(k->transform().eulerAngles().y, 30.f, 1e-3f);
}

TEST(PoseTest, CopiesJoinPhysicsOnTheirOwn) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Step();
    GameObject* copy = engine::Instantiate(*go);
    // The copy starts on top of the original, so it is moved before the step; otherwise the two
    // would be pushed apart. Finding one collider at each place shows that they do not share a
    // body.
    copy->transform().SetPosition({10.f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(Physics::OverlapSphere({10.f, 0.f, 0.f}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 0.1f).size(), 1u);
}

// ---- speed ----

TEST(FastMotionTest, FastKinematicTriggerHitsWhatItPassesOver) {
    PhysicsScene scene;
    GameObject* shot = scene.Ball("P", {-12.f, 0.f, 0.f}, 0.1f, BodyKind::KINEMATIC, true);
    scene.Ball("E", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    scene.Wall("W", {3.f, 0.f, 0.f}, {0.2f, 1.f, 1.f});
    // Lies 3 units beside the path, so it must stay out of the journal.
    scene.Ball("Far", {0.f, 0.f, 3.f}, 0.5f, BodyKind::STATIC);
    scene.Step();
    // Also a 10 unit jump, but it ends short of E, whose near surface is at x -0.5, so nothing may
    // be reported.
    BodyOf(shot)->MovePosition({-2.f, 0.f, 0.f});
    scene.Step();
    EXPECT_EQ(scene.Take(), Journal{});
    BodyOf(shot)->MovePosition({8.f, 0.f, 0.f});  // 500 u/s, over E and W in one step
    scene.Step();
    // At x 8 the shot overlaps neither object, so these hits come from the path between the two
    // poses, and they are reported in the step of the move itself.
    EXPECT_EQ(scene.Take(),
              (Journal{"P:TriggerEnter:E", "E:TriggerEnter:P", "P:TriggerEnter:W", "W:TriggerEnter:P"}));
    EXPECT_FLOAT_EQ(shot->transform().position().x, 8.f);
    // The objects passed over are not touched at the end pose, so each enter is paired with an
    // exit one step later.
    scene.Step();
    EXPECT_EQ(scene.Take(),
              (Journal{"P:TriggerExit:E", "E:TriggerExit:P", "P:TriggerExit:W", "W:TriggerExit:P"}));
}

TEST(FastMotionTest, FastDynamicBodyKeepsItsSpeedInTheOpen) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.25f, BodyKind::DYNAMIC);
    scene.Step();
    BodyOf(go)->SetVelocity({300.f, 0.f, 0.f});
    scene.Step(3);
    // 300 u/s is 6 units per step, 18 in three; a limit on movement per step would show up as a
    // shorter distance.
    EXPECT_NEAR(go->transform().position().x, 18.f, 1e-3f);
    EXPECT_NEAR(BodyOf(go)->velocity().x, 300.f, 1e-2f);
}

TEST(FastMotionTest, FastDynamicBodyStopsAtAWall) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {0.f, 0.f, 0.f}, 0.25f, BodyKind::DYNAMIC);
    scene.Wall("W", {10.f, 0.f, 0.f}, {0.5f, 1.f, 4.f});
    scene.Step();
    BodyOf(go)->SetVelocity({300.f, 0.f, 0.f});
    for (int i = 0; i < 10; ++i) {
        scene.Step();
        // The wall's near face is at 9.75. Unchecked, the second step would take the ball from 6
        // to 12, past the far face at 10.25, so the position is tested after each step.
        EXPECT_LT(go->transform().position().x, 9.75f) << "step " << i;
    }
    // Resting place: near face 9.75 less the radius 0.25.
    EXPECT_NEAR(go->transform().position().x, 9.5f, 0.05f);
    EXPECT_LT(BodyOf(go)->velocity().x, 1.f);
}

struct ContinuousCase {
    const char* name;
    CollisionDetectionMode mode;
    // True when the ball is expected to end up beyond the wall.
    bool passes;
    friend void PrintTo(const ContinuousCase& c, std::ostream* os) { *os << c.name; }
};

class ContinuousTest : public ::testing::TestWithParam<ContinuousCase> {};

// 90 u/s is under Box2D's cap, but 1.8 units a step jumps a wall 0.1 thick.
TEST_P(ContinuousTest, ContinuousModesStopAtThinWalls) {
    PhysicsScene scene;
    GameObject* go = scene.Ball("B", {-1.f, 0.f, 0.f}, 0.25f, BodyKind::DYNAMIC);
    BodyOf(go)->collisionDetectionMode = GetParam().mode;
    scene.Wall("W", {0.f, 0.f, 0.f}, {0.1f, 1.f, 4.f});
    scene.Step();
    // Without a sweep the first step takes the centre from -1 to 0.8, clear of the wall on both
    // sides, so no overlap would be seen at either end.
    BodyOf(go)->SetVelocity({90.f, 0.f, 0.f});
    scene.Step(3);
    EXPECT_EQ(go->transform().position().x > 0.f, GetParam().passes);
    if (!GetParam().passes) {
        // Half the wall's thickness plus the radius: -(0.05 + 0.25) = -0.3.
        EXPECT_NEAR(go->transform().position().x, -0.3f, 0.02f);
    }
}

// Three continuous modes share one expectation here; Discrete is the control that shows the wall
// really can be jumped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinuousTest,
    ::testing::Values(ContinuousCase{"Discrete", CollisionDetectionMode::Discrete, true},
                      ContinuousCase{"Continuous", CollisionDetectionMode::Continuous, false},
                      ContinuousCase{"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic, false},
                      ContinuousCase{"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative,
                                     false}));

// ---- determinism ----

struct Snapshot {
    // Four floats per ball, in the order x, z, velocity x, velocity z.
    std::vector<float> values;
    Journal journal;
};

// Plays one fixed, crowded scenario in a fresh scene. Input depends on ball index, step number and
// the simulated state, so any difference between two runs has to come from the simulation.
Snapshot RunCrowd() {
    PhysicsScene scene;
    std::vector<GameObject*> balls;
    // Ten columns by six rows, 1.1 apart for balls 1 unit wide: ball 37 is in column 7, row 3, at
    // x 2.7 and z 0.3.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 10) * 1.1f - 5.f;
        const float z = static_cast<float>(i / 10) * 1.1f - 3.f;
        balls.push_back(scene.Ball("B" + std::to_string(i), {x, 0.f, z}, 0.5f, BodyKind::DYNAMIC));
    }
    // Four walls form a closed box with inner faces at 7.5; each is 18 long, so the corners are
    // covered.
    for (float s : {-1.f, 1.f}) {
        scene.Wall("X", {8.f * s, 0.f, 0.f}, {1.f, 1.f, 18.f});
        scene.Wall("Z", {0.f, 0.f, 8.f * s}, {18.f, 1.f, 1.f});
    }
    GameObject* zone = scene.Ball("Zone", {0.f, 0.f, 0.f}, 2.f, BodyKind::KINEMATIC, true);
    scene.Step();
    Snapshot snap;
    for (int step = 0; step < 200; ++step) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const Vector3 p = balls[i]->transform().position();
            const Vector3 toCentre = -p * 0.5f + Vector3(static_cast<float>(i % 3) - 1.f, 0.f, 0.f);
            // Adding target minus current velocity sets the velocity to the target. The target
            // pulls towards the centre, and the i % 3 term spreads the balls over three x offsets
            // to keep them jostling.
            BodyOf(balls[i])->AddForce(toCentre - BodyOf(balls[i])->velocity(), ForceMode::VelocityChange);
        }
        // Sweeps the trigger between x -4 and 4 so that balls keep entering and leaving it.
        BodyOf(zone)->MovePosition({4.f * std::sin(0.05f * static_cast<float>(step)), 0.f, 0.f});
        scene.Step();
    }
    for (GameObject* b : balls) {
        const Vector3 p = b->transform().position();
        snap.values.insert(snap.values.end(), {p.x, p.z, BodyOf(b)->velocity().x, BodyOf(b)->velocity().z});
    }
    snap.journal = scene.Take();
    return snap;
}

TEST(DeterminismTest, IdenticalRunsGiveIdenticalPoses) {
    const Snapshot first = RunCrowd();
    const Snapshot second = RunCrowd();
    // Compared exactly, with no tolerance: a difference in the last bit of one float is a failure.
    EXPECT_EQ(first.values, second.values);
    EXPECT_EQ(first.journal, second.journal);
    // Two empty journals would also be equal, so this makes sure the comparison above had events
    // to compare.
    EXPECT_FALSE(first.journal.empty());
}

// ---- content ----

TEST(PhysicsTypesTest, RegisteredForContent) {
    engine::RegisterPhysicsTypes();
    for (const char* name : {"Rigidbody", "SphereCollider", "CapsuleCollider", "BoxCollider"}) {
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    }
    // Found by argument-dependent lookup; the argument serves to select the enum type.
    const auto names = EnumNames(CollisionDetectionMode{});
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2].name, "ContinuousDynamic");
}

TEST(PhysicsTypesTest, ProjectFileNamesIgnoredLayerPairs) {
    engine::MemoryFileSystem fs;
    // Layers may be given by name or number. The first two pairs are valid; the third names an
    // unknown layer and the fourth has one entry, which makes the two errors expected below. The
    // bad entries must not keep the good ones from being applied.
    fs.files["content/project.json"] = R"({"layers": {"Enemy": 9, "Shot": 12},
        "ignoreLayerCollisions": [["Enemy", "Enemy"], ["Shot", 3], ["Shot", "Nowhere"], ["Enemy"]]})";
    testing_support::LogCapture log;
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "content");
    EXPECT_EQ(report.errors, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/ignoreLayerCollisions/2/1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/ignoreLayerCollisions/3: expected a pair of layers"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    // Asked in the opposite order to the file's ["Shot", 3], since a pair counts both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 12));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 12));
    // The matrix, layer names and assets outlive this test, so they are put back for the tests
    // that follow.
    Physics::ResetLayerCollisionMatrix();
    engine::LayerMask::ResetNames();
    engine::Assets::Clear();
}

}  // namespace
