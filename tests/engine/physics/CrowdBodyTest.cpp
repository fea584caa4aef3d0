// Rigid bodies stepped by the crowd solver inside a world: who joins it, the character against a crowd, a
// crowd in a wall corner, and the same state for every thread count.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::BodyKind;
using physics_test::BodyOf;
using physics_test::PhysicsScene;

// The crowd count and the state hash are read from the world's PhysicsWorld system, so a test
// looks the system up here each time and keeps no pointer past the life of its scene.
PhysicsWorld& PhysicsOf(PhysicsScene& scene) {
    return scene.world.GetSystem<PhysicsWorld>();
}

/// An enemy-like body: a crowd body chasing along with a velocity change every step.
GameObject* CrowdBall(PhysicsScene& scene, const std::string& name, Vector3 pos, float radius = 0.5f) {
    // The frozen rotation matters as much as the flag: with either one cleared the body leaves the
    // crowd at the next step, as the join cases below show. The size counts too, since radius 0.5
    // at scale 1.5 is already too large to stay.
    GameObject* go = scene.world.CreateGameObject(name);
    go->transform().SetPosition(pos);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->crowdBody = true;
    rb->freezeRotation = true;
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    return go;
}

// Adds the difference between the wanted and the current velocity, so each body is brought to the
// wanted velocity whatever its mass and whatever contacts took from it. The height difference is
// dropped, which also makes the change cancel any vertical velocity.
void Chase(const std::vector<GameObject*>& crowd, Vector3 target, float speed) {
    for (GameObject* go : crowd) {
        Rigidbody* rb = BodyOf(go);
        Vector3 d = target - go->transform().position();
        d.y = 0.f;
        const float len = glm::length(d);
        // Scaling by speed / len gives a vector as long as speed: d = (3, 0, 4) at speed 3 has
        // length 5 and becomes (1.8, 0, 2.4). On the target itself the division would blow up, so
        // the body is asked to stop instead.
        const Vector3 want = len > 1e-3f ? d * (speed / len) : Vector3(0.f);
        rb->AddForce(want - rb->velocity(), engine::ForceMode::VelocityChange);
    }
}

// ---- who joins ----

struct JoinCase {
    const char* name;
    std::function<void(GameObject&)> change;
    bool crowd;
    // GoogleTest picks this up by argument lookup and shows the name for a failing case; without
    // it the parameter would be printed as raw bytes.
    friend void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }
};

class CrowdJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(CrowdJoinTest, OnlyRoundBodiesThatDoNotTurnJoin) {
    PhysicsScene scene;
    GameObject* go = CrowdBall(scene, "E", {0.f, 0.f, 0.f});
    scene.Ball("Wall", {3.f, 0.f, 0.f}, 0.5f, BodyKind::STATIC);
    scene.Step();
    // The static ball is not counted. The test stops here if the body never joined, since a later
    // count of 0 would then prove nothing.
    ASSERT_EQ(PhysicsOf(scene).crowdBodyCount(), 1u);
    // The change is made on a body that is already in the crowd, and one step must be enough for
    // the count to follow it.
    GetParam().change(*go);
    scene.Step();
    EXPECT_EQ(PhysicsOf(scene).crowdBodyCount(), GetParam().crowd ? 1u : 0u);
    // Either way the body moves and stops at the static ball.
    for (int i = 0; i < 60; ++i) {
        // Written again before each step because the contact takes the speed away. With steps of
        // 0.02 s the 60 steps could cover 4.8 units, well over the roughly 2 units of free way.
        BodyOf(go)->SetVelocity({4.f, 0.f, 0.f});
        scene.Step();
    }
    // The centre stops one static radius and one scaled body radius short of x = 3: at 2.0 for
    // scale 1, at 2.1 for scale 0.8 and at 1.75 for scale 1.5.
    EXPECT_NEAR(go->transform().position().x, 3.f - 0.5f - 0.5f * go->transform().lossyScale().x, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdJoinTest,
    ::testing::Values(
        JoinCase{"Unchanged", [](GameObject&) {}, true},
        JoinCase{"ShrunkStays", [](GameObject& g) { g.transform().SetLocalScale(Vector3(0.8f)); }, true},
        JoinCase{"GrownBeyondTheCrowdRadiusLeaves",
                 [](GameObject& g) { g.transform().SetLocalScale(Vector3(1.5f)); }, false},
        JoinCase{"TurningByContactsLeaves", [](GameObject& g) { BodyOf(&g)->freezeRotation = false; }, false},
        JoinCase{"FlagClearedLeaves", [](GameObject& g) { BodyOf(&g)->crowdBody = false; }, false},
        JoinCase{"SecondColliderLeaves",
                 [](GameObject& g) {
                     // It has the same radius as the first collider, so the expected stop stays at
                     // x = 2 while the count must drop to 0.
                     auto* c = g.AddComponent<engine::SphereCollider>();
                     c->radius = 0.5f;
                 },
                 false}));

TEST(CrowdJoinTest, CrowdLayersJoinWithoutTheFlag) {
    PhysicsScene scene;
    // The crowd layers are state of the static Physics interface, not of the scene, so the layer
    // has to be cleared again below or later tests would inherit it.
    Physics::SetCrowdLayer(12);
    GameObject* go = scene.Ball("E", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, false, 12);
    // A layer replaces only the crowdBody flag; the body still has to be one that does not turn.
    BodyOf(go)->freezeRotation = true;
    scene.Ball("T", {5.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC, true, 12);
    scene.Step();
    // An EXPECT and not an ASSERT: a failure here must not skip the call that clears the layer.
    EXPECT_EQ(PhysicsOf(scene).crowdBodyCount(), 1u) << "a trigger stays in Box2D";
    Physics::SetCrowdLayer(12, false);
    EXPECT_FALSE(Physics::IsCrowdLayer(12));
}

TEST(CrowdJoinTest, KinematicSwitchAndMovesWork) {
    PhysicsScene scene;
    GameObject* go = CrowdBall(scene, "E", {0.f, 0.f, 0.f});
    Rigidbody* rb = BodyOf(go);
    rb->isKinematic = true;
    scene.Step();
    rb->SetVelocity({3.f, 0.f, 0.f});
    scene.Step(5);
    EXPECT_FLOAT_EQ(go->transform().position().x, 0.f) << "a kinematic body does not move by velocity";
    // Unlike the velocity, a requested position takes effect on a kinematic body, and one step is
    // enough to reach it.
    rb->MovePosition({1.f, 0.f, 2.f});
    scene.Step();
    EXPECT_FLOAT_EQ(go->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(go->transform().position().z, 2.f);
    // Turned dynamic, it moves by the velocity written while it was kinematic.
    rb->isKinematic = false;
    scene.Step(10);
    // Starts at x = 1 and moves at the kept 3 units/s for 10 steps of 0.02 s: 1 + 0.6 = 1.6.
    // MovePosition therefore must not overwrite the velocity written earlier.
    EXPECT_NEAR(go->transform().position().x, 1.6f, 1e-4f);
    EXPECT_EQ(PhysicsOf(scene).crowdBodyCount(), 1u);
}

// ---- the character against a crowd ----

struct PushCase {
    const char* name;
    float characterMass;
    // True lays out a block of 20 x 7 bodies that chase the character; false lays out four single
    // bodies that are given no velocity.
    bool packed;
    float minReach;  // the character's x after the run lies within [minReach, maxReach]
    float maxReach;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterPushTest : public ::testing::TestWithParam<PushCase> {};

// A Box2D character walks along +x at 3 u/s into crowd bodies that chase it at 3 u/s, in a corridor.
TEST_P(CharacterPushTest, CrowdHoldsTheCharacterBackByMass) {
    const PushCase& c = GetParam();
    PhysicsScene scene;
    // The walls' inner faces lie at z = -4 and z = 4. The packed rows reach from -3.5 to 3.5, so
    // the half unit left at each side is too narrow for the character, which is 1 unit wide.
    scene.Wall("North", {10.f, 0.f, 4.5f}, {30.f, 1.f, 1.f});
    scene.Wall("South", {10.f, 0.f, -4.5f}, {30.f, 1.f, 1.f});
    scene.Wall("End", {25.5f, 0.f, 0.f}, {1.f, 1.f, 10.f});
    GameObject* hero = scene.Ball("Hero", {0.f, 0.f, 0.f}, 0.5f, BodyKind::DYNAMIC);
    BodyOf(hero)->mass = c.characterMass;
    BodyOf(hero)->freezeRotation = true;
    std::vector<GameObject*> crowd;
    if (c.packed) {
        for (int x = 0; x < 20; ++x) {
            for (int z = 0; z < 7; ++z) {
                crowd.push_back(CrowdBall(
                    scene, "E",
                    {4.f + 1.02f * static_cast<float>(x), 0.f, -3.f + 1.f * static_cast<float>(z)}));
            }
        }
    } else {
        // The bodies sit 0.3 off the character's line, so each hit also has a sideways part that
        // moves them out of the way.
        for (int x = 0; x < 4; ++x)
            crowd.push_back(CrowdBall(scene, "E", {3.f + 3.f * static_cast<float>(x), 0.f, 0.3f}));
    }
    scene.Step();
    for (int i = 0; i < 250; ++i) {
        // Restores the full walking speed each step, so the result shows how much of it the crowd
        // takes away again within the step.
        BodyOf(hero)->SetVelocity({3.f, 0.f, 0.f});
        if (c.packed) Chase(crowd, hero->transform().position(), 3.f);
        scene.Step();
    }
    const float x = hero->transform().position().x;
    EXPECT_GE(x, c.minReach);
    EXPECT_LE(x, c.maxReach);
    EXPECT_NEAR(hero->transform().position().z, 0.f, 1.5f);
}

// Unhindered, 250 steps of 0.02 s at 3 units/s give 15 units, so the loose crowd may cost about
// one unit. The lower bound of -30 lets the packed crowd push the light character backwards.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterPushTest,
                         ::testing::Values(PushCase{"PushesThroughALooseCrowd", 5.f, false, 14.f, 15.1f},
                                           PushCase{"StoppedByAPackedCrowd", 5.f, true, -30.f, 2.f},
                                           PushCase{"HeavyCharacterPushesInFurtherButIsStopped", 40.f, true,
                                                    4.5f, 9.f}));

// ---- a crowd in a wall corner ----

TEST(CrowdCornerTest, CrowdPilesIntoACornerWithoutEnteringTheWalls) {
    PhysicsScene scene;
    // Walls along x = 0 and z = 0, each 1 unit thick, meeting at the origin.
    scene.Wall("WallX", {-0.5f, 0.f, 10.f}, {1.f, 1.f, 22.f});
    scene.Wall("WallZ", {10.f, 0.f, -0.5f}, {22.f, 1.f, 1.f});
    std::vector<GameObject*> crowd;
    for (int x = 0; x < 15; ++x) {
        for (int z = 0; z < 15; ++z)
            crowd.push_back(CrowdBall(
                scene, "E", {4.f + 1.1f * static_cast<float>(x), 0.f, 4.f + 1.1f * static_cast<float>(z)}));
    }
    scene.Step();
    for (int i = 0; i < 400; ++i) {
        Chase(crowd, {0.f, 0.f, 0.f}, 3.f);
        scene.Step();
    }
    float deepest = 0.f, sum = 0.f;
    int pairs = 0;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Vector3 p = crowd[i]->transform().position();
        // A body that just touches a wall has its centre 0.5 from the face, so this allows it to
        // sink in by half its radius.
        EXPECT_GE(std::min(p.x, p.z), 0.5f - 0.25f) << "body " << i << " inside a wall";
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            const Vector3 d = crowd[j]->transform().position() - p;
            // Two bodies of radius 0.5 touch at a distance of 1: centres 0.9 apart overlap by 0.1,
            // which is 0.2 radii in the limits below. The mean is taken over overlapping pairs
            // only.
            const float overlap = 1.f - std::sqrt(d.x * d.x + d.z * d.z);
            if (overlap <= 0.f) continue;
            deepest = std::max(deepest, overlap);
            sum += overlap;
            ++pairs;
        }
    }
    // Has to come before the mean, which divides by the number of pairs, and it stops a crowd that
    // never packed from passing the limits.
    ASSERT_GT(pairs, 200) << "the crowd packs into the corner";
    EXPECT_LT(sum / static_cast<float>(pairs) / 0.5f, 0.1f) << "mean penetration in radii";
    EXPECT_LT(deepest / 0.5f, 0.6f) << "deepest penetration in radii";
    // The first body was created at (4, 4), the lattice point nearest to the corner.
    EXPECT_LT(crowd.front()->transform().position().x, 2.f) << "the nearest bodies reach the corner";
}

// ---- the same state for every thread count ----

TEST(CrowdThreadsTest, OneAndFourThreadsGiveTheSameState) {
    auto run = [](int threads) {
        // Set before the scene is built so that the whole run uses this count. It outlives the
        // scene, hence the return to 1 at the end of the run.
        Physics::SetThreadCount(threads);
        PhysicsScene scene;
        scene.Wall("Pillar", {0.f, 0.f, 0.f}, {2.f, 1.f, 2.f}, 30.f);
        GameObject* hero = scene.Ball("Hero", {0.f, 0.f, -3.f}, 0.5f, BodyKind::DYNAMIC);
        std::vector<GameObject*> crowd;
        for (int x = 0; x < 60; ++x) {
            for (int z = 0; z < 50; ++z)
                crowd.push_back(CrowdBall(
                    scene, "E",
                    {-45.f + 1.5f * static_cast<float>(x), 0.f, 6.f + 1.5f * static_cast<float>(z)}));
        }
        scene.Step();
        for (int i = 0; i < 60; ++i) {
            BodyOf(hero)->SetVelocity({0.f, 0.f, 1.f});
            Chase(crowd, hero->transform().position(), 4.f);
            scene.Step();
        }
        Physics::SetThreadCount(1);
        // Makes sure that all 3,000 bodies are in the crowd, so the hash speaks for the whole of
        // it.
        EXPECT_EQ(PhysicsOf(scene).crowdBodyCount(), crowd.size());
        const Vector3 h = hero->transform().position();
        return std::make_pair(PhysicsOf(scene).crowdStateHash(), std::vector<float>{h.x, h.z});
    };
    const auto one = run(1);
    const auto four = run(4);
    // The hash and the character's coordinates are compared exactly, with no tolerance: a rounding
    // difference from work done in another order would count as a failure.
    EXPECT_EQ(one.first, four.first);
    EXPECT_EQ(one.second, four.second) << "the character meets the same crowd";
}

}  // namespace
