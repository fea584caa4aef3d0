#include "toolkit/utils/TemplateSpawner.h"

#include <gtest/gtest.h>

#include "tests/toolkit/pooling/PoolsFixture.h"

namespace {

using namespace pools_test;
using Pelk::Toolkit::TemplateSpawner;

// A pooled scenery spot whose spawner picks among an empty entry and a tree turned and scaled by its
// template.
class TemplateSpawnerTest : public PoolsFixture {
protected:
    TemplateSpawnerTest() {
        tree->transform().SetLocalRotation(engine::Quat::Euler(0.f, 30.f, 0.f));
        tree->transform().SetLocalScale({2.f, 2.f, 2.f});
        spawner = spot->AddComponent<TemplateSpawner>();
        spawner->templates = {nullptr, &tree->transform()};
        MakeManager();
    }
    TemplateSpawner* Place(engine::Vector3 at) {
        PooledObject* copy = Get(*spot);
        copy->transform()->SetPosition(at);
        world.Tick(0.02f);
        return copy->GetComponent<TemplateSpawner>();
    }

    std::unique_ptr<engine::GameObject> tree = MakeTemplate("Tree");
    std::unique_ptr<engine::GameObject> spot = MakeTemplate("Spot");
    TemplateSpawner* spawner = nullptr;
};

TEST_F(TemplateSpawnerTest, PlacesAPickAtItselfAndRenewsItWithEachUseOfTheSpot) {
    TemplateSpawner* placed = Place({4.f, 0.f, 2.f});
    engine::Transform* first = placed->spawned();
    ASSERT_NE(first, nullptr) << "the empty entry is never picked";
    EXPECT_EQ(first->parent(), placed->transform());
    EXPECT_EQ(first->position(), engine::Vector3(4.f, 0.f, 2.f));
    EXPECT_LT(engine::Quat::Angle(first->localRotation(), tree->transform().localRotation()), 0.1f);
    EXPECT_EQ(first->localScale(), engine::Vector3(2.f, 2.f, 2.f));
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());

    // A parked spot keeps its tree parked inside it; its next use hands that tree back and places a new
    // pick, which is the same pooled copy.
    PoolsManager::ReleaseObject(placed->gameObject());
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
    TemplateSpawner* again = Place({-3.f, 0.f, 0.f});
    EXPECT_EQ(again, placed) << "the pool's copy of the spot";
    ASSERT_EQ(again->spawned(), first) << "the pool's copy of the tree";
    EXPECT_EQ(first->parent(), again->transform());
    EXPECT_EQ(first->position(), engine::Vector3(-3.f, 0.f, 0.f));
    EXPECT_LT(engine::Quat::Angle(first->localRotation(), tree->transform().localRotation()), 0.1f);
    EXPECT_EQ(PoolOf(*PoolsManager::Instance(), *tree).usedObjets.size(), 1u) << "one tree out, not two";
}

TEST_F(TemplateSpawnerTest, AnEmptyListPlacesNothing) {
    spawner->templates = {nullptr};
    EXPECT_EQ(Place(engine::Vec3::zero)->spawned(), nullptr);
}

}  // namespace
