// The water round the section being played: an enemy that ends up off the section's ground, where its
// bounds cannot bring it back, drowns as if killed, so its kill counts; nothing drowns while the level
// holds its enemies.
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/DrowningWater.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

/// A section of 4 by 4 tiles of 2 units (x and z in [-4, 4]) with its water.
class DrowningWaterTest : public EnemyScene {
public:
    DrowningWaterTest() {
        def.ground.tilesSize = 2.f;
        engine::GameObject* sectionGo = world.CreateGameObject("Section", &level->transform());
        section = sectionGo->AddComponent<Section>();
        engine::GameObject* groundGo = world.CreateGameObject("Ground", &sectionGo->transform());
        auto* ground = groundGo->AddComponent<GroundGenerator>();
        ground->tilesX = 4;
        ground->tilesZ = 4;
        section->Setup(&def, true);
        world.CreateGameObject("Water", &sectionGo->transform())->AddComponent<DrowningWater>();
        enemyTemplate = EnemyTemplate("Enemy", 3);
    }

    /// An enemy at `position` whose deaths are noted (true for a hard destroy).
    AI* Enemy(const engine::Vector3& position) {
        AI* ai = Spawn(enemyTemplate, position);
        ai->damageable->onDestroy.AddListener([this](bool hard) { deaths.push_back(hard); });
        return ai;
    }

    Section* section = nullptr;
    engine::GameObject* enemyTemplate = nullptr;
    std::vector<bool> deaths;
};

TEST_F(DrowningWaterTest, AnEnemyOffTheGroundDiesAsIfKilledAndOneOnItLives) {
    AI* onGround = Enemy({3.5f, 0.f, -3.5f});
    Enemy({0.f, 0.f, 9.f});
    Enemy({-7.f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(deaths, (std::vector<bool>{false, false})) << "two deaths by damage, none by clean-up";
    EXPECT_EQ(registry->Count(), 1u);
    EXPECT_FALSE(onGround->damageable->destroyed());
    Tick(50);
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(DrowningWaterTest, NothingDrownsWhileTheEnemiesAreHeld) {
    Enemy({0.f, 0.f, 9.f});
    registry->CanUpdate = false;
    Tick(50);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(registry->Count(), 1u);
    registry->CanUpdate = true;
    Tick();
    EXPECT_EQ(deaths, std::vector<bool>{false});
    EXPECT_EQ(registry->Count(), 0u);
}

}  // namespace
}  // namespace enemy_test
