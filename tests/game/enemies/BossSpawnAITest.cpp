// Boss call-ins: a group every cooldown near the player, announced by warning effects, landing on the
// ground (the nearest tiles at its edge), each enemy registered, moving and counted.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/level/GroundTemplate.h"
#include "tests/game/support/CoreSceneFixture.h"

namespace core_test {
namespace {

// Builds a level of one boss section on a small ground and checks where and when the called
// enemies appear. The constructor tunes the section's boss and ground first, then makes it the
// forced level and warms up, after which `boss` refers to the component in the running section.
// Play starts only with Go(), which begins a full cooldown; from there the tests count ticks of
// 0.02 s, 150 to a group's warnings and 25 more to its landing. The controller's counters must
// follow the enemies as they land and die.
class BossSpawnAITest : public CoreScene {
public:
    BossSpawnAITest() {
        tileTemplate.AddComponent<GroundTemplate>();
        def.ground.tileTemplate = tileTemplate.GetComponent<GroundTemplate>();
        def.ground.tilesSize = 2.f;
        warnTemplate.AddComponent<PooledObject>();
        def.fxWarnSpawnAI = warnTemplate.AddComponent<Pelk::Toolkit::FX>();
        // A 12 x 12 ground (x and z within 6 of the origin); the character starts 1 unit from its edge.
        Section* section = MakeSection("Boss", {.nearEnemies = 0, .farEnemies = 0, .boss = true});
        auto* ground = section->gameObject()->GetComponentInChildren<GroundGenerator>(true);
        ground->tilesX = 6;
        ground->tilesZ = 6;
        boss = section->gameObject()->GetComponentInChildren<BossSpawnAI>(true);
        boss->spawnCooldown = 3.f;
        // This radius and the next both exceed the 1 unit between the character and the edge, so
        // chosen points can fall off the ground and have to be brought back onto it.
        boss->radiusNearToPlayer = 4.f;
        boss->radiusSpawn = 3.f;
        boss->warningDelay = 0.5f;
        boss->numberOfAIsToSpawn = 8;
        controller->debugForcedLevel = {section};
        Warmup(0);
        // Looked up again because the values above were set on the section handed to the
        // controller, while the tests must watch the one it is running.
        boss = controller->CurrentSection()->gameObject()->GetComponentInChildren<BossSpawnAI>();
        warnings = [this] {
            // Pools are keyed by the template's instance ID and this one may not exist before the
            // first warning, hence the 0. Only copies in use count.
            const auto& pools = PoolsManager::Instance()->Pools();
            const auto it = pools.find(warnTemplate.GetInstanceID());
            return it == pools.end() ? 0u : it->second.usedObjets.size();
        };
    }

    engine::GameObject tileTemplate{"Tile"};
    engine::GameObject warnTemplate{"Warn"};
    BossSpawnAI* boss = nullptr;
    std::function<std::size_t()> warnings;
};

TEST_F(BossSpawnAITest, GroupsComeEveryCooldownAndLandOnTheGround) {
    const engine::Vector3 start = player()->transform()->position();
    ASSERT_EQ(start, kStart);
    // 4 s, longer than the cooldown, so a boss that counted before play would already have called
    // a group.
    Tick(200);
    EXPECT_EQ(Enemies().size(), 0u) << "no player given before play starts";

    controller->Go();
    EXPECT_EQ(boss->runtimeSpawnCooldown, 3.f);
    Tick(149);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_TRUE(boss->landingSpots.empty());
    Tick(3);  // one full cooldown
    EXPECT_EQ(warnings(), 8u);
    // Copied, because the boss empties its own list on landing and the enemies are compared with
    // these spots afterwards, index by index.
    const std::vector<engine::Vector3> spots = boss->landingSpots;
    EXPECT_EQ(spots.size(), 8u) << "the warnings' spots are listed";
    Tick(20);
    EXPECT_EQ(Enemies().size(), 0u);
    EXPECT_EQ(boss->landingSpots.size(), 8u);
    Tick(8);  // the warning delay is over
    const std::vector<AI*> group = Enemies();
    ASSERT_EQ(group.size(), 8u);
    EXPECT_TRUE(boss->landingSpots.empty()) << "they have landed";
    for (std::size_t i = 0; i < group.size(); ++i) {
        EXPECT_LT(glm::distance(group[i]->transform()->position(), spots[i]), 0.5f)
            << "each where it was announced (a few steps of its run away)";
    }
    EXPECT_EQ(controller->AiToKillLevel(), 8);
    for (AI* ai : group) {
        const engine::Vector3 p = ai->transform()->position();
        EXPECT_LE(std::abs(p.x), 6.f);
        EXPECT_LE(std::abs(p.z), 6.f) << "on the ground, not beyond its edge";
        EXPECT_TRUE(ai->CanMove);
        EXPECT_EQ(ai->Target(), player());
        EXPECT_TRUE(ai->gameObject()->activeSelf());
        EXPECT_EQ(ai->transform()->parent(), boss->transform()->parent());
    }
    const engine::Vector3 centre = boss->lastChosenCenter;
    EXPECT_LE(std::abs(centre.x), 6.f);
    EXPECT_LE(std::abs(centre.z), 6.f);

    // That makes 340 ticks since Go(). The second group is announced at about 300 and lands at
    // about 325, so the cooldown must run on during the warning delay; counted from the landing it
    // would come too late.
    Tick(160);
    EXPECT_EQ(Enemies().size(), 16u);
    EXPECT_EQ(controller->AiToKillLevel(), 16);
}

TEST_F(BossSpawnAITest, BossCalledEnemiesAreKilledAndCountedLikeOthers) {
    controller->Go();
    Tick(180);
    // Holds its own list of pointers, so killing enemies inside the loop does not disturb the
    // iteration.
    std::vector<AI*> group = Enemies();
    ASSERT_EQ(group.size(), 8u);
    for (AI* ai : group) ai->damageable->TakeDamages(100, nullptr, false);
    EXPECT_EQ(controller->AiKilledLevel(), 8);
    EXPECT_EQ(controller->Score(), 8);
}

}  // namespace
}  // namespace core_test
