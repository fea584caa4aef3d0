/*
 * Checks how a character's weapons find, choose and turn towards enemies. The helper fills a list
 * of enemies by searching in growing circles, the nearest one within the weapon's reach becomes
 * the target, and the hand then turns to it at a limited speed. Tests place enemies, advance the
 * scene with `Tick`, and read the list, the hand's aim or the shots fired. Template changes are
 * made before the weapon is set.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;
using engine::Vector3;

float AngleDeg(const Vector3& a, const Vector3& b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, for which `acos`
    // returns NaN; hence the clamp. Neither vector may have zero length.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)) *
           engine::Mathf::Rad2Deg;
}

class AimTest : public CharacterScene {
protected:
    void SetUp() override {
        def.pets.attackAimRadius = 10.f;  // the search reaches 2 x 10 whatever the weapon
        SpawnPlayer();
        weapons().AverageWeaponsDir = false;
        Tick();
    }
    AimHelper& helper() const { return *weapons().aimHelper; }
    // Keeps the order and the duplicates of the helper's list, since the tests check both.
    std::vector<AI*> Listed() const {
        std::vector<AI*> out;
        for (const auto& ai : helper().inRangeAis) out.push_back(ai.get());
        return out;
    }
};

TEST_F(AimTest, SearchGrowsBy5AndStopsOnceEnoughAreListed) {
    AI* nearer = AddEnemy({3.f, 0.f, 0.f});
    AI* farther = AddEnemy({0.f, 0.f, 4.f});
    Tick(2);
    EXPECT_EQ(helper().maxRadius(), 20.f);
    EXPECT_EQ(Listed(), (std::vector<AI*>{nearer, farther})) << "one query of radius 5 lists both";
    EXPECT_EQ(helper().GetNearestAI(engine::Vec3::zero, 15.f), nearer);
}

// The enemy stands 12 away, so a reach of 12.5 gives a target and 11 does not. Being listed is
// therefore not enough to be aimed at.
TEST_F(AimTest, ALoneEnemyIsListedAgainAtEveryLargerRadius) {
    AI* lone = AddEnemy({0.f, 0.f, 12.f});
    for (float reach : {12.5f, 11.f}) {
        SCOPED_TRACE(reach);
        gunTemplate->aimDef.aimAutoRadius = reach;
        weapons().SetWeapon(gunTemplate, false);
        Tick(2);
        // Radii 5 and 10 find nothing, 15 finds it, 20 lists it again and the search stops at 2 entries.
        EXPECT_EQ(Listed(), (std::vector<AI*>{lone, lone}));
        EXPECT_EQ(hand(0).aim->HasTarget(), reach > 12.f) << "reach is measured from the aim centre";
    }
}

// A later entry wins only if it is strictly closer. From the origin both are 4 away and the first
// stays; from x = -1 the distances are 5 and 3, so the second wins.
TEST_F(AimTest, TiesGoToTheEnemyListedFirst) {
    AI* first = AddEnemy({4.f, 0.f, 0.f});
    AI* second = AddEnemy({-4.f, 0.f, 0.f});
    Tick(2);
    ASSERT_EQ(Listed(), (std::vector<AI*>{first, second}));
    EXPECT_EQ(helper().GetNearestAI(engine::Vec3::zero, 10.f), first);
    EXPECT_EQ(helper().GetNearestAI(engine::Vec3::zero, 4.f), nullptr) << "strictly closer than the reach";
    EXPECT_EQ(helper().GetNearestAI({-1.f, 0.f, 0.f}, 10.f), second);
}

TEST_F(AimTest, NothingIsSearchedWhenSwitchedOffOrOutOfReach) {
    AddEnemy({1.f, 0.f, 0.f});
    helper().SetFindTarget(false);
    Tick(2);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(helper().GetNearestAI(engine::Vec3::zero, 10.f), nullptr);

    helper().SetFindTarget(true);
    def.pets.attackAimRadius = 0.f;
    // The range is now 4, less than the first circle of radius 5, so even an enemy 1 away is not
    // listed.
    gunTemplate->aimDef.aimAutoRadius = 4.f;
    weapons().SetWeapon(gunTemplate, false);
    Tick(2);
    EXPECT_TRUE(Listed().empty()) << "a search range below 5 never finds anything";
}

// At 0.02 s per tick, 90 degrees a second is 1.8 degrees per tick, so a half turn takes about 100
// ticks. The checks fall on either side of that, at 92 and 102 ticks.
TEST_F(AimTest, PreciseWeaponHasATargetOnlyOnceTurnedOntoIt) {
    rifleTemplate->aimDef.aimMaxSpeed = 90.f;
    weapons().AddSpecialWeapon(&rifleDef, -1);
    AddEnemy({0.4f, 0.f, -8.f}, 100000);  // straight behind the right hand
    player->Go();
    Tick(2);
    EXPECT_FALSE(hand(0).aim->HasTarget());
    Tick(90);  // 1.84 s: 166 degrees turned
    EXPECT_FALSE(hand(0).aim->HasTarget());
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 0);
    Tick(10);
    EXPECT_TRUE(hand(0).aim->HasTarget());
    Tick(2);
    EXPECT_GT(held(0)->ShotsFiredLastFrame, 0);
    EXPECT_NEAR(glm::length(hand(0).aim->GetTarget() - Vector3(0.4f, 0.f, -8.f)), 0.f, 1e-4f);
}

// Three ticks turn the hand only about 5 degrees of 180, so the shot leaves some 175 degrees away
// from the enemy.
TEST_F(AimTest, OtherWeaponsFireStraightAheadWhileTurning) {
    gunTemplate->aimDef.aimMaxSpeed = 90.f;
    weapons().SetWeapon(gunTemplate, false);
    AddEnemy({0.4f, 0.f, -8.f}, 100000);
    player->Go();
    Tick(3);
    EXPECT_TRUE(hand(0).aim->HasTarget());
    ASSERT_GT(held(0)->ShotsFiredLastFrame, 0);
    const Projectile* shot = Projectiles().front();
    EXPECT_GT(AngleDeg(shot->speedVect(), {0.f, 0.f, -1.f}), 150.f) << "along the barrel, not at the enemy";
}

TEST_F(AimTest, WithoutAnEnemyTheAimFollowsTheLastMoveAndHoldsFire) {
    player->Go();
    player->InputMove({1.f, 0.f, 0.f}, 1.f);
    player->InputCancel();
    Tick(5);
    EXPECT_NEAR(hand(0).transform()->forward().x, 1.f, 1e-4f);
    EXPECT_FALSE(hand(0).aim->HasTarget());
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 0);
    // With no enemy, the target is a point 10 units ahead of the hand.
    EXPECT_NEAR(
        glm::length(hand(0).aim->GetTarget() - (hand(0).transform()->position() + Vector3(10.f, 0.f, 0.f))),
        0.f, 1e-3f);
}

// The sweep is added to the hand's transform, while `lastRotation` keeps pointing at the enemy.
// Feeding the sweep back into it would make the aim drift.
TEST_F(AimTest, SweepTurnsTheAppliedRotationOnly) {
    gunTemplate->aimDef.aimSpread = true;
    gunTemplate->aimDef.aimSpreadAngle = 10.f;
    gunTemplate->aimDef.aimSpreadSpeed = 3.f;
    weapons().SetWeapon(gunTemplate, false);
    AddEnemy({0.4f, 0.f, 8.f}, 100000);
    Tick(5);
    const WeaponAim& aim = *hand(0).aim;
    // `Angle` has no sign, so the cosine's sign is dropped as well.
    const float expected = std::fabs(10.f * std::cos(engine::Time::time() * 3.f));
    EXPECT_NEAR(engine::Quat::Angle(aim.lastRotation(), hand(0).transform()->rotation()), expected, 1e-2f);
    EXPECT_NEAR(AngleDeg(aim.lastRotation() * engine::Vec3::forward, {0.f, 0.f, 1.f}), 0.f, 1e-2f);
}

}  // namespace
