/*
 * Checks where position and rotation constraints put a follower object after world frames. The
 * fixture makes two source objects and the follower; a test places the sources, adds a constraint
 * to the follower and ticks the world, since results appear only when a frame runs. Each test sets
 * its expectations from the weights and offsets it chose.
 */
#include <gtest/gtest.h>

#include "engine/animation/PositionConstraint.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

namespace Quat = engine::Quat;
using engine::Vector3;

// Compares by component with a small tolerance, because weighted sums and rotations leave rounding
// errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ConstraintTest : public ::testing::Test {
protected:
    engine::World world;
    engine::GameObject* a = world.CreateGameObject("A");
    engine::GameObject* b = world.CreateGameObject("B");
    engine::GameObject* follower = world.CreateGameObject("Follower");
};

TEST_F(ConstraintTest, PositionFollowsTheWeightedSourcesOnlyWhileActive) {
    a->transform().SetPosition({0.f, 0.f, 0.f});
    b->transform().SetPosition({4.f, 0.f, 0.f});
    auto* c = follower->AddComponent<engine::PositionConstraint>();
    c->AddSource({&a->transform(), 1.f});
    // The return value is the new source's index.
    EXPECT_EQ(c->AddSource({&b->transform(), 3.f}), 1);
    c->translationOffset = {0.f, 1.f, 0.f};

    world.Tick(0.02f);
    ExpectNear(follower->transform().position(), {0.f, 0.f, 0.f});  // inactive

    c->constraintActive = true;
    world.Tick(0.02f);
    // x is (1 * 0 + 3 * 4) / 4 = 3; the offset is added to the average and gives y = 1.
    ExpectNear(follower->transform().position(), {3.f, 1.f, 0.f});

    c->weight = 0.5f;
    // At weight 0.5 the result lies half way between this position and the constrained (3, 1, 0).
    follower->transform().SetPosition({1.f, 1.f, 0.f});
    world.Tick(0.02f);
    ExpectNear(follower->transform().position(), {2.f, 1.f, 0.f});

    engine::Destroy(b);
    world.Tick(0.02f);  // b goes at the end of this frame
    c->weight = 1.f;
    world.Tick(0.02f);
    // The destroyed source no longer counts, leaving a at the origin plus the offset.
    ExpectNear(follower->transform().position(), {0.f, 1.f, 0.f});
}

TEST_F(ConstraintTest, RotationAppliesTheOffsetInTheSourceFrame) {
    a->transform().SetRotation(Quat::Euler(0.f, 90.f, 0.f));
    auto* c = follower->AddComponent<engine::RotationConstraint>();
    c->AddSource({&a->transform(), 1.f});
    c->rotationOffset = {90.f, 0.f, 0.f};  // pitch down, about the source's own right axis
    c->constraintActive = true;
    world.Tick(0.02f);
    // The source faces +x; pitching about its right axis (-z) points the forward straight down.
    ExpectNear(follower->transform().forward(), {0.f, -1.f, 0.f});
    // The source's forward, +x, has become the follower's up.
    ExpectNear(follower->transform().up(), {1.f, 0.f, 0.f});
}

}  // namespace
