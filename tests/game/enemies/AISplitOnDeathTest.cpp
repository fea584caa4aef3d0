// Splitting enemies: children from the pool next to the dying one (on its section's ground), registered at
// once, let loose a moment later; splitting repeats down the chain; a hard destroy leaves nothing.
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/AISplitOnDeath.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

class AISplitOnDeathTest : public EnemyScene {
public:
    AISplitOnDeathTest() {
        engine::GameObject* tiny = EnemyTemplate("Tiny", 1);
        engine::GameObject* small = Splitter("Small", 2, tiny);
        big = Splitter("Big", 3, small);
        player = MakePlayer({0.f, 0.f, -8.f});
    }

    engine::GameObject* Splitter(const char* name, std::int32_t children, engine::GameObject* childTemplate) {
        engine::GameObject* templ = EnemyTemplate(name, 1);
        auto* split = templ->AddComponent<AISplitOnDeath>();
        split->ai = templ->GetComponent<AI>();
        split->damageable = templ->GetComponent<Damageable>();
        split->splitData.nbToSpawn = children;
        split->splitData.templateToSpawn = childTemplate->GetComponent<AI>();
        return templ;
    }

    /// Registered enemies whose name starts with `namePrefix` (copies are named after their template).
    std::vector<AI*> Registered(const char* namePrefix) const {
        std::vector<AI*> found;
        for (const auto& ai : registry->allAis) {
            if (ai && ai->gameObject()->name.rfind(namePrefix, 0) == 0) found.push_back(ai.get());
        }
        return found;
    }

    engine::GameObject* big = nullptr;
    Player* player = nullptr;
};

TEST_F(AISplitOnDeathTest, KilledEnemyLeavesChildrenNearItThatStartMovingSoonAfter) {
    const engine::Vector3 at{3.f, 0.f, 2.f};
    AI* parent = Spawn(big, at);
    LetLoose(player);
    parent->damageable->TakeDamages(1, nullptr, false);

    const std::vector<AI*> children = Registered("Small");
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(registry->Count(), 3u);
    for (AI* child : children) {
        EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_EQ(child->transform()->parent(), &level->transform());
        const engine::Vector3 p = child->transform()->position();
        EXPECT_EQ(p.y, 0.f);
        EXPECT_LE(glm::length(p - at), 1.f);
    }
    std::vector<float> loose(children.size(), -1.f);
    const float killedAt = engine::Time::time();
    for (int frame = 0; frame < 10; ++frame) {
        Tick();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (loose[i] < 0.f && children[i]->gameObject()->activeSelf()) {
                loose[i] = engine::Time::time() - killedAt;
            }
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_GE(loose[i], 0.01f);
        EXPECT_LE(loose[i], 0.1f + kDt);
        EXPECT_TRUE(children[i]->CanMove);
        EXPECT_EQ(children[i]->Target(), player);
    }

    // A child splits once more; its children do not.
    children[0]->damageable->TakeDamages(1, nullptr, false);
    EXPECT_EQ(Registered("Tiny").size(), 2u);
    Tick(10);
    Registered("Tiny")[0]->damageable->TakeDamages(1, nullptr, false);
    EXPECT_EQ(Registered("Tiny").size(), 1u);
    EXPECT_EQ(registry->Count(), 3u);  // two small ones and one tiny one
}

// The level node is a section with a ground of 4 by 4 tiles of 2 units (x and z in [-4, 4]); a splitter
// killed in a corner leaves its children on the ground, their bodies inside its edges.
TEST_F(AISplitOnDeathTest, ChildrenOfAnEnemyKilledAtTheEdgeLandOnTheGround) {
    def.ground.tilesSize = 2.f;
    auto* section = level->AddComponent<Section>();
    auto* ground = world.CreateGameObject("Ground", &level->transform())->AddComponent<GroundGenerator>();
    ground->tilesX = 4;
    ground->tilesZ = 4;
    section->Setup(&def, true);
    for (int life = 0; life < 8; ++life) {
        AI* parent = Spawn(big, {3.6f, 0.f, -3.6f});
        parent->damageable->TakeDamages(1, nullptr, false);
    }
    const std::vector<AI*> children = Registered("Small");
    ASSERT_EQ(children.size(), 24u);
    for (AI* child : children) {
        const engine::Vector3 p = child->transform()->position();
        EXPECT_LE(p.x, 3.5f + 1e-4f);
        EXPECT_GE(p.z, -3.5f - 1e-4f);
        EXPECT_LE(glm::length(p - engine::Vector3(3.6f, 0.f, -3.6f)), 1.f + 1e-4f) << "still next to it";
    }
}

TEST_F(AISplitOnDeathTest, HardDestroyLeavesNoChildren) {
    AI* parent = Spawn(big, {0.f, 0.f, 0.f});
    parent->damageable->ForceDestroy(true);
    Tick(10);
    EXPECT_EQ(registry->Count(), 0u);
}

TEST_F(AISplitOnDeathTest, ChildrenOfACleanedUpLevelStayParked) {
    AI* parent = Spawn(big, {0.f, 0.f, 0.f});
    LetLoose(player);
    parent->damageable->TakeDamages(1, nullptr, false);
    const std::vector<AI*> children = Registered("Small");
    registry->Clear();
    PoolsManager::ReleaseAllPooledChildren(&level->transform());
    Tick(10);
    for (AI* child : children) EXPECT_FALSE(child->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace enemy_test
