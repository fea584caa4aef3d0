// A damage zone hurts on entry, then every repeatDamagesDelay while the contact lasts; leaving and
// coming back does not restart the delay; a record lives until its damageable's life ends; nothing is
// hurt while the registry holds its enemies.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/enemies/DamagesZone.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

class DamagesZoneTest : public EnemyScene {
public:
    DamagesZoneTest() {
        engine::GameObject* go = world.CreateGameObject("Lava", &level->transform());
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {2.f, 1.f, 2.f};
        box->isTrigger = true;
        zone = go->AddComponent<DamagesZone>();
        zone->damages = 1;
        zone->repeatDamagesDelay = 0.5f;
        enemy = Spawn(EnemyTemplate("Enemy", 100), kOutside);
        enemy->damageable->onHit.AddListener(
            [this](engine::Transform*, std::int32_t) { damageTimes.push_back(engine::Time::time()); });
        Tick();
    }

    void MoveTo(const engine::Vector3& p) { enemy->transform()->SetPosition(p); }
    /// Seconds between successive damages.
    std::vector<float> Gaps() const {
        std::vector<float> gaps;
        for (std::size_t i = 1; i < damageTimes.size(); ++i)
            gaps.push_back(damageTimes[i] - damageTimes[i - 1]);
        return gaps;
    }

    static inline const engine::Vector3 kInside{0.f, 0.f, 0.f};
    static inline const engine::Vector3 kOutside{6.f, 0.f, 0.f};
    DamagesZone* zone = nullptr;
    AI* enemy = nullptr;
    std::vector<float> damageTimes;
};

TEST_F(DamagesZoneTest, DamagesOnEntryThenEveryDelayAndLeavingDoesNotRestartIt) {
    MoveTo(kInside);
    Tick();
    ASSERT_EQ(damageTimes.size(), 1u);  // at once on entry
    Tick(30);
    EXPECT_EQ(damageTimes.size(), 2u);  // 0.5 s later
    MoveTo(kOutside);
    Tick(5);
    ASSERT_EQ(zone->touchingCache.size(), 1u);
    EXPECT_FALSE(zone->touchingCache[0].isTouching);
    MoveTo(kInside);  // back 0.2 s after leaving, 0.32 s after the last damage
    Tick();
    EXPECT_EQ(damageTimes.size(), 2u);
    Tick(20);
    ASSERT_EQ(damageTimes.size(), 3u);
    for (float gap : Gaps()) EXPECT_NEAR(gap, 0.5f, 0.021f);
    EXPECT_EQ(enemy->damageable->CurrentHp(), 97);
}

TEST_F(DamagesZoneTest, RecordEndsWithTheLifeAndANewLifeIsHurtAtOnce) {
    MoveTo(kInside);
    Tick();
    ASSERT_EQ(damageTimes.size(), 1u);
    enemy->damageable->TakeDamages(1000, nullptr, false);
    EXPECT_TRUE(zone->touchingCache.empty());
    Tick(3);

    // The pool hands the copy out again, straight into the zone: a new record, damaged on entry.
    AI* again = Spawn(templates.front().get(), kInside);
    ASSERT_EQ(again, enemy);
    Tick(2);
    EXPECT_EQ(damageTimes.size(), 3u);
    ASSERT_EQ(zone->touchingCache.size(), 1u);
    EXPECT_TRUE(zone->touchingCache[0].isTouching);
    EXPECT_EQ(enemy->damageable->CurrentHp(), 99);
}

// A level waiting for its start (or ending) holds its enemies: the zone notes who stands in it and hurts
// them once play starts, not before.
TEST_F(DamagesZoneTest, WaitsWhileTheEnemiesAreHeldAndHurtsAtOnceWhenPlayStarts) {
    registry->CanUpdate = false;
    MoveTo(kInside);
    Tick(60);
    EXPECT_TRUE(damageTimes.empty());
    ASSERT_EQ(zone->touchingCache.size(), 1u);
    EXPECT_TRUE(zone->touchingCache[0].isTouching);
    registry->CanUpdate = true;
    Tick();
    EXPECT_EQ(damageTimes.size(), 1u);
    Tick(30);
    EXPECT_EQ(damageTimes.size(), 2u);
    registry->CanUpdate = false;
    Tick(60);
    EXPECT_EQ(damageTimes.size(), 2u);
    EXPECT_EQ(enemy->damageable->CurrentHp(), 98);
}

TEST_F(DamagesZoneTest, LongDelayStillHurtsOnFirstEntry) {
    zone->repeatDamagesDelay = 5.f;
    MoveTo(kInside);
    Tick();
    EXPECT_EQ(damageTimes.size(), 1u);
    Tick(100);
    EXPECT_EQ(damageTimes.size(), 1u);
}

}  // namespace
}  // namespace enemy_test
