/*
 * Checks how transforms in an engine::World turn local values into world values and back, and how
 * cached world values, parent links, watchers and sibling order react to changes. The fixture
 * tests start from the same pair: a parent that is moved, turned and scaled, and a child one unit
 * along its local z. Many of them change one link of the chain and read another, so a world value
 * that was not refreshed shows up as an old number. The hierarchy and quaternion tests at the end
 * do without that pair.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

// Allows 1e-4 per component, since rotations built from degrees leave rounding error in results
// such as (12, 0, 0).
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
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's (10,
    // 0, 0).
    ExpectNear(child->transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(parent->transform().InverseTransformPoint({12.f, 0.f, 0.f}), {0.f, 0.f, 1.f});
    ExpectNear(child->transform().lossyScale(), {2.f, 2.f, 2.f});
    // Setting a world position solves for the local one: (10, 4, 0) less the parent's position is
    // (0, 4, 0), which the turn about y leaves alone and scale 2 halves.
    child->transform().SetPosition({10.f, 4.f, 0.f});
    ExpectNear(child->transform().localPosition(), {0.f, 2.f, 0.f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    engine::GameObject* other = world.CreateGameObject("Other");
    // With true the world placement is kept, so the turn and the scale of 2 that came from the old
    // parent must move into the child's own local values.
    child->transform().SetParent(&other->transform(), true);
    ExpectNear(child->transform().position(), {12.f, 0.f, 0.f});
    ExpectNear(child->transform().forward(), {1.f, 0.f, 0.f});
    ExpectNear(child->transform().localScale(), {2.f, 2.f, 2.f});
    // With false the local values are kept as they are: (12, 0, 0) now counts from the parent, and
    // the world position changes instead.
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12.f, 0.f, 0.f});
    // Both child lists are right straight after the call, with no tick in between.
    EXPECT_EQ(other->childCount(), 0u);
    EXPECT_EQ(parent->childCount(), 1u);
}

// The child already hangs below the parent, so this link would close a loop and a walk up the
// parents would never end. The call leaves the parent a root.
TEST_F(TransformTest, SetParentRefusesCycles) {
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderInactiveObjectDeactivates) {
    engine::GameObject* off = world.CreateGameObject("Off");
    off->SetActive(false);
    child->transform().SetParent(&off->transform());
    // The object's own flag is untouched; only the state combined with its ancestors turns false.
    // That is why moving back to the root reactivates it without a SetActive call.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndEulerRoundTrip) {
    engine::GameObject* eye = world.CreateGameObject("Eye");
    eye->transform().LookAt(Vector3{-3.f, 0.f, 0.f});
    ExpectNear(eye->transform().forward(), {-1.f, 0.f, 0.f});
    // The yaw is reported as 270, not as the equivalent -90.
    ExpectNear(eye->transform().eulerAngles(), {0.f, 270.f, 0.f});
    const Vector3 angles{30.f, 45.f, 60.f};
    ExpectNear(engine::Quat::EulerAngles(engine::Quat::Euler(angles)), angles);
}

TEST_F(TransformTest, CachedWorldValuesFollowChangesAbove) {
    engine::Transform& gc = world.CreateGameObject("Grandchild", &child->transform())->transform();
    gc.SetLocalPosition({1.f, 0.f, 0.f});
    // In the parent's space the grandchild sits at (1, 0, 1). Scale 2 gives (2, 0, 2), the turn
    // sends x to -z and z to x, giving (2, 0, -2), and the parent adds 10 to x.
    ExpectNear(gc.position(), {12.f, 0.f, -2.f});
    ExpectNear(gc.InverseTransformPoint({12.f, 0.f, -2.f}), {0.f, 0.f, 0.f});
    // From here the parent's position, scale and rotation change one at a time, each followed by a
    // read two levels down, so a setter that fails to mark its descendants is caught by its own
    // check.
    parent->transform().SetPosition({0.f, 0.f, 0.f});
    ExpectNear(gc.position(), {2.f, 0.f, -2.f});
    parent->transform().SetLocalScale({1.f, 1.f, 1.f});
    ExpectNear(gc.position(), {1.f, 0.f, -1.f});
    ExpectNear(gc.lossyScale(), {1.f, 1.f, 1.f});
    parent->transform().SetRotation(engine::Quat::identity);
    ExpectNear(gc.forward(), {0.f, 0.f, 1.f});
    ExpectNear(gc.position(), {1.f, 0.f, 1.f});
    // Moving the middle object moves what is below it, whichever way it is moved.
    engine::GameObject* other = world.CreateGameObject("Other");
    other->transform().SetPosition({0.f, 5.f, 0.f});
    child->transform().SetParent(&other->transform(), false);
    // The child keeps its local (0, 0, 1) under the new parent, so the sum is (0, 5, 0) + (0, 0,
    // 1) + (1, 0, 0).
    ExpectNear(gc.position(), {1.f, 5.f, 1.f});
    other->transform().Translate({1.f, 0.f, 0.f});
    ExpectNear(gc.position(), {2.f, 5.f, 1.f});
    ExpectNear(gc.InverseTransformPoint({2.f, 5.f, 1.f}), {0.f, 0.f, 0.f});
    const glm::mat4 identity = gc.worldToLocalMatrix() * gc.localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity[i][j], i == j ? 1.f : 0.f, 1e-5f);
    }
    // A zero scale collapses its axis instead of dividing by zero.
    other->transform().SetLocalScale({0.f, 1.f, 1.f});
    ExpectNear(gc.position(), {1.f, 5.f, 1.f});
    // With x scaled to zero, the inverse maps x = 7 and x = -3 alike to 0 in the scaled space;
    // taking off the grandchild's own local x of 1 leaves -1 for both.
    ExpectNear(gc.InverseTransformPoint({7.f, 5.f, 1.f}), {-1.f, 0.f, 0.f});
    ExpectNear(gc.InverseTransformPoint({-3.f, 5.f, 1.f}), {-1.f, 0.f, 0.f});
}

TEST_F(TransformTest, PartsNobodyReadFollowEveryMoveOfTheirParent) {
    // The parent is read after each move and its parts are not: they stay stale across moves and are
    // right whenever they are read, a new part included.
    engine::Transform& gc = world.CreateGameObject("Grandchild", &child->transform())->transform();
    gc.SetLocalPosition({1.f, 0.f, 0.f});
    parent->transform().SetLocalScale({1.f, 1.f, 1.f});
    parent->transform().SetRotation(engine::Quat::identity);
    for (float x : {1.f, 2.f, 3.f}) {
        parent->transform().SetPosition({x, 0.f, 0.f});
        ExpectNear(parent->transform().position(), {x, 0.f, 0.f});
    }
    // This is the first read of the grandchild, after three moves: 3 from the parent's last x plus
    // its own 1, and z from the child.
    ExpectNear(gc.position(), {4.f, 0.f, 1.f});
    engine::Transform& late = world.CreateGameObject("Late", &parent->transform())->transform();
    ExpectNear(late.position(), {3.f, 0.f, 0.f});
    // Two more moves with a read of the parent between them: the second must still reach parts
    // that were already stale from the first.
    parent->transform().SetPosition({5.f, 0.f, 0.f});
    ExpectNear(parent->transform().position(), {5.f, 0.f, 0.f});
    parent->transform().SetPosition({6.f, 0.f, 0.f});
    ExpectNear(late.position(), {6.f, 0.f, 0.f});
    ExpectNear(gc.position(), {7.f, 0.f, 1.f});
}

TEST_F(TransformTest, MovingAFreshTransformGivesTheBitsOfARecompute) {
    // The child is read before each move, so each move updates its world position in place; a twin
    // placed by the same local values is computed from scratch.
    parent->transform().SetRotation(engine::Quat::Euler(10.f, 33.f, -7.f));
    parent->transform().SetLocalScale({1.3f, 0.7f, 2.1f});
    engine::Transform& t = child->transform();
    engine::Transform& below = world.CreateGameObject("Below", &t)->transform();
    below.SetLocalPosition({0.5f, 0.f, 0.f});
    for (const Vector3& p :
         {Vector3{0.1f, 0.2f, 0.3f}, Vector3{-7.77f, 1e-3f, 123.4f}, Vector3{3.f, 0.f, -1.f}}) {
        (void)t.position();
        (void)below.position();
        t.SetLocalPosition(p);
        engine::Transform& twin = world.CreateGameObject("Twin", &parent->transform())->transform();
        twin.SetLocalPosition(p);
        // EXPECT_EQ rather than ExpectNear: the in-place update and the computation from scratch
        // must agree exactly, not just closely.
        EXPECT_EQ(t.position(), twin.position());
        EXPECT_EQ(t.localToWorldMatrix(), twin.localToWorldMatrix());
        ExpectNear(t.InverseTransformPoint(twin.position()), {0.f, 0.f, 0.f});
        // Something below the moved transform must follow too; it is compared with the same local
        // point taken through the twin.
        ExpectNear(below.position(), twin.TransformPoint({0.5f, 0.f, 0.f}));
    }
}

/// A component that mirrors its transform somewhere.
class Mirror final : public engine::Component {};

class RecordingWatcher final : public engine::TransformWatcher {
public:
    // Repeats are kept, so the size counts reports, not distinct transforms.
    std::vector<engine::Transform*> changed;
    bool TransformChanged(engine::Transform& t) override {
        changed.push_back(&t);
        return true;
    }
};

// A report is sent on the first change after a read, then withheld until the transform is read
// again. Adding the same component twice still gives one report per change, and a single removal
// ends them.
TEST_F(TransformTest, WatchedTransformsReportOncePerChangeUntilRead) {
    RecordingWatcher watcher;
    world.SetTransformWatcher(&watcher);
    engine::Transform& t = child->transform();
    auto* mirror = child->AddComponent<Mirror>();
    t.AddWatcher(*mirror);
    t.AddWatcher(*mirror);
    (void)t.position();
    parent->transform().SetLocalScale({3.f, 3.f, 3.f});
    parent->transform().SetLocalScale({4.f, 4.f, 4.f});
    // Two ancestor changes without a read between them give one entry. It names the watched child,
    // not the parent that was changed.
    EXPECT_EQ(watcher.changed, std::vector<engine::Transform*>{&t});
    (void)t.lossyScale();
    t.SetLocalPosition({0.f, 1.f, 0.f});
    EXPECT_EQ(watcher.changed.size(), 2u);
    t.RemoveWatcher(*mirror);
    (void)t.position();
    t.SetLocalPosition({0.f, 2.f, 0.f});
    EXPECT_EQ(watcher.changed.size(), 2u);
    // The watcher is a local of this test while the world belongs to the fixture and outlives it,
    // so the pointer is cleared before it dangles.
    world.SetTransformWatcher(nullptr);
}

TEST(HierarchyTest, SiblingOrderSurvivesRemovalsAmongManySiblings) {
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("Parent");
    engine::GameObject* away = world.CreateGameObject("Away");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 300; ++i)
        kids.push_back(world.CreateGameObject(std::to_string(i), &parent->transform()));
    std::vector<std::string> expected;
    // Of 300 children, 100 are destroyed and 50 (1, 4, up to 148) move away, interleaved, which
    // leaves 150 that must keep their relative order.
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            world.Destroy(kids[static_cast<std::size_t>(i)]);
        } else if (i % 3 == 1 && i < 150) {
            kids[static_cast<std::size_t>(i)]->transform().SetParent(&away->transform());
        } else {
            expected.push_back(std::to_string(i));
        }
    }
    world.Tick(0.02f);
    // ASSERT stops the test here on a wrong count, before the loop indexes children that may not
    // exist.
    ASSERT_EQ(parent->childCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parent->GetChild(i)->name, expected[i]);
        EXPECT_EQ(parent->GetChild(i)->transform().GetSiblingIndex(), i);
    }
    EXPECT_EQ(away->childCount(), 50u);
    EXPECT_EQ(away->GetChild(0)->name, "1");
    // Moving index 5 to the front shifts indices 0 to 4 up by one and leaves index 6 onwards where
    // it was.
    parent->GetChild(5)->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0)->name, expected[5]);
    EXPECT_EQ(parent->GetChild(6)->name, expected[6]);
    EXPECT_EQ(world.Find("Parent/" + expected.back()), parent->GetChild(expected.size() - 1));
}

TEST(MathTest, FromToAndRotateTowards) {
    const auto q = engine::Quat::FromToRotation({1.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    ExpectNear(q * Vector3(1.f, 0.f, 0.f), {0.f, 0.f, 1.f});
    const auto half =
        engine::Quat::RotateTowards(engine::Quat::identity, engine::Quat::Euler(0.f, 90.f, 0.f), 45.f);
    EXPECT_NEAR(engine::Quat::Angle(engine::Quat::identity, half), 45.f, 1e-3f);
    // Opposite vectors have a zero cross product and so no unique axis; only the rotated vector is
    // checked, not which axis was picked.
    ExpectNear(engine::Quat::FromToRotation({1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}) * Vector3(1.f, 0.f, 0.f),
               {-1.f, 0.f, 0.f});
}

}  // namespace
