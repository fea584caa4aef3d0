/*
 * Checks how transforms combine through the parent chain, and the quaternion helpers beneath them.
 * The fixture builds a moved, turned and scaled parent with one child, and the tests then move,
 * reparent or deactivate around that pair. Expected values are worked out by hand and compared
 * within a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

// Compares each axis on its own, so a failure names the axis but points at this helper, not at the
// calling line.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = world.CreateGameObject("Parent");
        parent->transform().SetPosition({10.f, 0.f, 0.f});
        parent->transform().SetRotation(engine::Quat::Euler(0.f, 90.f, 0.f));
        parent->transform().SetLocalScale({2.f, 2.f, 2.f});
        child = world.CreateGameObject("Child", &parent->transform());
        child->transform().SetLocalPosition({0.f, 0.f, 1.f});
    }
    engine::World world;
    engine::GameObject* parent;
    engine::GameObject* child;
};

TEST_F(TransformTest, WorldValuesComposeFromParents) {
    // Forward of a parent turned 90° about y is +x; scale 2 doubles the offset.
    ExpectNear(parent->transform().forward(), {1.f, 0.f, 0.f});
    // Local (0,0,1) is scaled to (0,0,2), turned to (2,0,0), then moved by 10 to x = 12.
    ExpectNear(child->transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(parent->transform().InverseTransformPoint({12.f, 0.f, 0.f}), {0.f, 0.f, 1.f});
    ExpectNear(child->transform().lossyScale(), {2.f, 2.f, 2.f});
    // The offset from the parent is (0,4,0); the turn about y leaves it alone and the scale of 2
    // halves it to (0,2,0).
    child->transform().SetPosition({10.f, 4.f, 0.f});
    ExpectNear(child->transform().localPosition(), {0.f, 2.f, 0.f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    engine::GameObject* other = world.CreateGameObject("Other");
    // Keeping the world placement under an unscaled parent moves the inherited scale of 2 into the
    // child's local scale.
    child->transform().SetParent(&other->transform(), true);
    ExpectNear(child->transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(child->transform().forward(), {1.f, 0.f, 0.f});
    ExpectNear(child->transform().localScale(), {2.f, 2.f, 2.f});
    // With false the local numbers stay as they are, so the child moves in the world.
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12.f, 0.f, 0.f});
    EXPECT_EQ(other->childCount(), 0u);
    EXPECT_EQ(parent->childCount(), 1u);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderInactiveObjectDeactivates) {
    engine::GameObject* off = world.CreateGameObject("Off");
    off->SetActive(false);
    child->transform().SetParent(&off->transform());
    // The child's own flag is untouched, which is why it becomes active again once it leaves the
    // inactive parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndEulerRoundTrip) {
    engine::GameObject* eye = world.CreateGameObject("Eye");
    eye->transform().LookAt(Vector3{-3.f, 0.f, 0.f});
    ExpectNear(eye->transform().forward(), {-1.f, 0.f, 0.f});
    // The angle is reported as 270, not -90.
    ExpectNear(eye->transform().eulerAngles(), {0.f, 270.f, 0.f});
    // Three different nonzero angles, so swapped axes would show.
    const Vector3 angles{30.f, 45.f, 60.f};
    ExpectNear(engine::Quat::EulerAngles(engine::Quat::Euler(angles)), angles);
}

TEST(MathTest, FromToAndRotateTowards) {
    const auto q = engine::Quat::FromToRotation({1.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    ExpectNear(q * Vector3(1.f, 0.f, 0.f), {0.f, 0.f, 1.f});
    const auto half = engine::Quat::RotateTowards(engine::Quat::identity, engine::Quat::Euler(0.f, 90.f, 0.f), 45.f);
    EXPECT_NEAR(engine::Quat::Angle(engine::Quat::identity, half), 45.f, 1e-3f);
    // Opposite vectors have a zero cross product, so the rotation axis has to be chosen another
    // way.
    ExpectNear(engine::Quat::FromToRotation({1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}) * Vector3(1.f, 0.f, 0.f), {-1.f, 0.f, 0.f});
}

}  // namespace
