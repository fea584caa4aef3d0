/*
 * Tests how the character's weapons fire, count ammunition, get selected and pose the arms. The
 * fixture spawns a character and ticks once, and the tests then act through the multi-weapon
 * handler and read the result from the weapon held in each hand. Shots gather in a counter on the
 * held weapon until UpdateAmmunitions or a reset collects them, so several tests write that
 * counter directly in place of real firing. Index -1 stands for the base weapon, and indices from
 * 0 up are the special weapon slots.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/progression/ABFeatures.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;
using Slots = std::vector<std::pair<std::string, std::int32_t>>;

class WeaponTest : public CharacterScene {
protected:
    void SetUp() override {
        SpawnPlayer();
        Tick();
    }
    // Reduces the slots to pairs of name and ammunition in slot order, so a whole inventory can be
    // compared in one check.
    Slots SlotsOf() const {
        Slots out;
        for (const WeaponSlot& s : weapons().specialWeapons)
            out.emplace_back(s.weaponDef->name, s.ammunitions);
        return out;
    }
    /// Game times of the shots of hand 0 over `frames` frames.
    std::vector<float> ShotTimes(int frames) {
        std::vector<float> times;
        for (int i = 0; i < frames; ++i) {
            // Despite its name the counter keeps growing until it is collected, so the shots of
            // one frame are the difference across the tick.
            const std::int32_t before = held(0)->ShotsFiredLastFrame;
            Tick();
            const std::int32_t shots = held(0)->ShotsFiredLastFrame - before;
            EXPECT_LE(shots, 1) << "at most one shot per frame";
            if (shots > 0) times.push_back(held(0)->LastShotTime);
        }
        return times;
    }
};

TEST_F(WeaponTest, FiresAtItsRateWhileTheAimHasATarget) {
    // The smallest delay is 0.2 s divided by the rate: 0.2 s at rate 1 and 0.1 s at rate 2. Rate 0
    // means no shots at all, and that case leaves the loop body before the division.
    for (float rate : {1.f, 2.f, 0.f}) {
        SCOPED_TRACE(rate);
        // A new character for each rate, so the shot times of one pass do not carry over into the
        // next.
        SpawnPlayer();
        AddEnemy({0.f, 0.f, 6.f}, 100000);
        player->Go();
        held(0)->SetFireRate(rate);
        const std::vector<float> times = ShotTimes(100);
        if (rate == 0.f) {
            EXPECT_TRUE(times.empty());
            continue;
        }
        // At least two shots are needed for an interval. With fewer, the loop below would check
        // nothing and pass.
        ASSERT_GE(times.size(), 2u);
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], 0.2f / rate - 1e-6f);
            // The game clock is a float: a delay of whole frames may take one frame more.
            EXPECT_LE(times[i] - times[i - 1], 0.2f / rate + kFrame + 1e-4f);
        }
    }
}

TEST_F(WeaponTest, ALongFrameStillFiresOnce) {
    AddEnemy({0.f, 0.f, 6.f}, 100000);
    player->Go();
    Tick(5);
    // Drops the shots of the first five ticks, so the count afterwards covers the long frame
    // alone.
    held(0)->ResetShotsFiredLastFrame();
    world.Tick(0.3f);  // more than a whole shot delay beyond the last shot
    // A frame of 0.3 s spans one and a half delays of 0.2 s, yet the time missed is not made up
    // with extra shots.
    EXPECT_EQ(held(0)->ResetShotsFiredLastFrame(), 1);
}

// Two separate reasons to hold fire: first the weapons are on but nothing is in reach, then a
// target is there but the weapons are off. Switching them on again proves that the target was
// good.
TEST_F(WeaponTest, HoldsFireWithoutATargetOrWhenSwitchedOff) {
    player->Go();
    Tick(20);
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 0) << "nothing in reach";
    AddEnemy({0.f, 0.f, 6.f}, 100000);
    weapons().UpdateWeapons(false);
    Tick(20);
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 0);
    EXPECT_FALSE(weapons().IsShooting());
    weapons().UpdateWeapons(true);
    Tick(2);
    EXPECT_GT(held(0)->ShotsFiredLastFrame, 0);
}

TEST_F(WeaponTest, MaxWeaponsLimitsTheHandsAndTheAmmunitionCountsTheirShots) {
    weapons().AddSpecialWeapon(&rifleDef, 5);
    ASSERT_NE(held(0), nullptr);
    EXPECT_EQ(held(1), nullptr) << "maxWeapons 1";
    EXPECT_EQ(held(0)->aim.get(), hand(0).aim.get());
    EXPECT_TRUE(hand(0).aim->aimDef().perfectTarget) << "the aim takes the weapon's settings";
    // Sets the counter as if two shots had been fired. Only one hand holds the rifle, so 5 - 2
    // leaves 3.
    held(0)->ShotsFiredLastFrame = 2;
    weapons().UpdateAmmunitions();
    EXPECT_EQ(SlotsOf(), (Slots{{"Rifle", 3}}));
}

// One round of ammunition counting: the slot's start value, the shots of each hand, and the slots
// and selection expected afterwards. A selected value of -1 means the base weapon.
struct AmmoCase {
    const char* name;
    std::int32_t ammunitions;
    std::int32_t shotsPerHand;
    bool refillFeature;
    Slots slots;
    std::int32_t selected;
    friend void PrintTo(const AmmoCase& c, std::ostream* os) { *os << c.name; }
};

class Ammunition : public WeaponTest, public ::testing::WithParamInterface<AmmoCase> {};

// Both hands draw on one slot: 8 less 2 x 1 leaves 6. With 5 and 2 x 3 the slot runs dry, and it
// is dropped or, with the refill feature, kept at 0; either way the base weapon is selected. The
// cap comes after the shots: 25 - 2 = 23 is cut to 10, where capping first would leave 8.
TEST_P(Ammunition, IsCountedCappedAndFallsBackToTheBaseWeapon) {
    const AmmoCase& c = GetParam();
    // Set before the weapon is added, so the feature already counts when the slot runs dry.
    if (c.refillFeature) flags->Set({ABFeatures::FEAT_WEAPONS_REFILL_RV});
    weapons().AddSpecialWeapon(&otherDef, c.ammunitions);  // two hands, cap 10
    held(0)->ShotsFiredLastFrame = c.shotsPerHand;
    held(1)->ShotsFiredLastFrame = c.shotsPerHand;
    weapons().UpdateAmmunitions();
    EXPECT_EQ(SlotsOf(), c.slots);
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), c.selected);
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 0) << "shots are collected";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ammunition,
    ::testing::Values(AmmoCase{"Counted", 8, 1, false, {{"Other", 6}}, 0},
                      AmmoCase{"RunsDryAndIsDropped", 5, 3, false, {}, -1},
                      AmmoCase{"RunsDryAndStaysForARefill", 5, 3, true, {{"Other", 0}}, -1},
                      AmmoCase{"CappedAfterACollection", 25, 1, false, {{"Other", 10}}, 0},
                      AmmoCase{"EmptySlotAddedBySelectionEmptiesAtOnce", 0, 0, false, {}, -1}),
    [](const auto& p) { return std::string(p.param.name); });

// An amount of -1 marks a slot without a limit. UpdateAmmunitions skips it entirely, so even the
// shot counter stays at 4 and is not collected.
TEST_F(WeaponTest, UnlimitedSlotsAreLeftAlone) {
    weapons().AddSpecialWeapon(&otherDef, -1);
    held(0)->ShotsFiredLastFrame = 4;
    weapons().UpdateAmmunitions();
    EXPECT_EQ(SlotsOf(), (Slots{{"Other", -1}}));
    EXPECT_EQ(held(0)->ShotsFiredLastFrame, 4);

    weapons().AddSpecialWeapon(&otherDef, 3);  // -1 + 3
    EXPECT_EQ(SlotsOf(), (Slots{{"Other", 2}}));
}

TEST_F(WeaponTest, AddSelectAndDropSpecialWeapons) {
    std::vector<std::int32_t> changes;
    // Notes the selected index at every change, in order. The full list is compared further down.
    weapons().onWeaponChanged.AddListener(
        [&](WeaponMultiHandler* w) { changes.push_back(w->selectedSpecialWeaponIndex()); });

    weapons().AddSpecialWeapon(&rifleDef, 5);
    weapons().AddSpecialWeapon(&otherDef, 7);
    // Adding a weapon that already has a slot raises its ammunition, here 5 + 2 = 7, and selects
    // that slot again. No second slot appears.
    weapons().AddSpecialWeapon(&rifleDef, 2);
    EXPECT_EQ(SlotsOf(), (Slots{{"Rifle", 7}, {"Other", 7}}));
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), 0);
    EXPECT_EQ(weapons().CurrentWeaponSlot().weaponDef.get(), &rifleDef);
    EXPECT_FALSE(hand(0).forceWeaponFollowArm) << "added weapons are free to aim";

    // The base weapon's definition selects the base weapon and adds no slot, as the list of slots
    // further down shows.
    weapons().SelectOrAddSpecialWeapon(&gunDef);
    EXPECT_FALSE(weapons().HasSpecialWeaponSelected());
    weapons().SelectOrAddSpecialWeapon(&otherDef);
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), 1);
    WeaponDef fresh;
    fresh.name = "Fresh";
    fresh.template_ = gunTemplate;
    // A definition that has no slot yet gets one at the end with 0 ammunition and is selected at
    // once.
    weapons().SelectOrAddSpecialWeapon(&fresh);
    EXPECT_EQ(SlotsOf(), (Slots{{"Rifle", 7}, {"Other", 7}, {"Fresh", 0}}));
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), 2);

    // Three slots are there, so 2 is the last valid index and 3 falls back to the base weapon.
    weapons().SelectWeapon(3, true);
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), -1) << "past the end selects the base weapon";
    EXPECT_TRUE(hand(0).forceWeaponFollowArm);

    // An index outside the slots gives an empty result and raises no change event, so neither call
    // appears in the list of changes.
    EXPECT_FALSE(weapons().DropSpecialWeapon(3));
    EXPECT_FALSE(weapons().DropSpecialWeapon(-1));
    EXPECT_EQ(weapons().GetSpecialWeapon(5), nullptr);
    weapons().SelectWeapon(1, false);
    // Slot 0 is dropped while slot 1 is selected. The remaining slots move down by one, and the
    // selection goes to the base weapon and does not follow the moved slot.
    const std::optional<WeaponSlot> dropped = weapons().DropSpecialWeapon(0);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->weaponDef.get(), &rifleDef);
    EXPECT_EQ(SlotsOf(), (Slots{{"Other", 7}, {"Fresh", 0}}));
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), -1);
    // In order: rifle added, other added, rifle added again, base weapon, other, fresh, past the
    // end, slot 1, and the drop of slot 0.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 1, 0, -1, 1, 2, -1, 1, -1}));

    weapons().SelectWeapon(1, false);
    weapons().SelectWeapon(-5, false);
    EXPECT_EQ(weapons().selectedSpecialWeaponIndex(), -1) << "below -1 selects the base weapon too";
    EXPECT_FALSE(weapons().HasSpecialWeaponSelected());
}

// Follows the switch between two poses. Carried means the constraint ties the weapon to the arm
// and the IK is off; aiming means the reverse, with the weapon at its hand's origin.
TEST_F(WeaponTest, CarriedPoseAfterTheStopDelayAimingPoseOnATarget) {
    player->Go();
    Tick();
    engine::PositionConstraint* follow = hand(0).positionContraint.get();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->constraintActive) << "no target and no shot yet: carried";
    EXPECT_FALSE(player->GetComponent<HumanIk>()->ikActive);
    const engine::Vector3 arm = player->transform()->Find("ArmR")->position();
    EXPECT_NEAR(glm::length(held(0)->transform()->position() - arm), 0.f, 1e-4f);

    AddEnemy({0.f, 0.f, 6.f}, 100000);
    Tick(2);
    EXPECT_FALSE(follow->constraintActive) << "a target brings the aim back at once";
    // The constraint and the IK must swap together, or the weapon and the arm would follow
    // different poses.
    EXPECT_TRUE(player->GetComponent<HumanIk>()->ikActive);
    EXPECT_NEAR(glm::length(held(0)->transform()->localPosition()), 0.f, 1e-4f);

    // The lock overrides a target in reach: the weapon is carried at once, without the stop delay,
    // and the aim component is disabled. Switching off without the lock brings the aim back
    // although firing stays off.
    weapons().UpdateWeapons(false, true);  // locked
    EXPECT_TRUE(follow->constraintActive);
    EXPECT_FALSE(hand(0).aim->enabled());
    weapons().UpdateWeapons(false, false);
    EXPECT_TRUE(hand(0).aim->enabled());
    EXPECT_FALSE(follow->constraintActive) << "the target is still in reach";

    // With the target gone and no shot for armStopAimDelay (0.5 s), the weapon goes back to the arm.
    for (Damageable* d : level->GetComponentsInChildren<Damageable>()) d->ForceDestroy(true);
    // 24 frames still lie inside the delay, and three more pass its end. The gap leaves room for
    // the rounding of the float clock.
    Tick(24);
    EXPECT_FALSE(follow->constraintActive);
    Tick(3);
    EXPECT_TRUE(follow->constraintActive);
}

// The target lies on the x axis, so the body has to turn towards it. The hands must still point at
// it afterwards, which fails if the body's turn is added to their aim.
TEST_F(WeaponTest, TheCharacterFacesTheAverageWeaponDirection) {
    AddEnemy({6.f, 0.f, 0.f}, 100000);
    player->Go();
    Tick(3);
    EXPECT_NEAR(player->transform()->forward().x, 1.f, 1e-2f);
    EXPECT_NEAR(hand(0).transform()->forward().x, 1.f, 1e-2f) << "the hands keep their aim";
}

}  // namespace
