// The end of a level: locked zones opening, the ring of end-zone rewards (counts, spacing, constant-speed
// bounce, collection and expiry), the helicopter's routine, and weapon boxes going back to their pool.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/data/JsonUtility.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/progression/ABFeatures.h"
#include "tests/game/support/CoreSceneFixture.h"

namespace {

using namespace core_test;
using engine::LogLevel;
using engine::RandomGenerator;

// Adds to the core scene what the end zone needs: effect templates for won and lost rewards, and a
// physics body on the reward template. Tests fill in def.endGameDef.rewardsDef before calling
// OpenZone.
class LevelEndTest : public CoreScene {
protected:
    LevelEndTest() {
        failFxTemplate = std::make_unique<engine::GameObject>("FailFx");
        def.endGameDef.failRewardFx = failFxTemplate->AddComponent<Pelk::Toolkit::FX>();
        winFxTemplate = std::make_unique<engine::GameObject>("WinFx");
        def.endGameDef.winRewardFx = winFxTemplate->AddComponent<Pelk::Toolkit::FX>();
        auto* reward = rewardTemplate->GetComponent<EndGameReward>();
        // The body is put on the template before a zone makes rewards from it, and the reward's
        // own field must point at it, as the tests read speeds through that field.
        reward->rigidbody = rewardTemplate->AddComponent<engine::Rigidbody>();
        rewardTemplate->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    }

    /// Plays level 0 up to an open end zone and returns it.
    WinZone* OpenZone() {
        Warmup(0);
        controller->Go();
        WinZone* zone = OpenEndZone();
        Tick();
        return zone;
    }
    /// Children of `zone` carrying `T` that are not on their way out.
    template <class T>
    static std::vector<T*> Under(const WinZone& zone) {
        // Removal is deferred, so an object on its way out can still be found among the children.
        // Skipping those lets a test count right after a call, without a tick.
        std::vector<T*> found;
        for (T* t : zone.gameObject()->GetComponentsInChildren<T>()) {
            if (!t->gameObject()->destroyQueued()) found.push_back(t);
        }
        return found;
    }

    // Own the effect templates while the test runs; def.endGameDef refers to the components on
    // them.
    std::unique_ptr<engine::GameObject> failFxTemplate, winFxTemplate;
};

// --- rewards -------------------------------------------------------------------------------------------

struct CountCase {
    const char* name;
    // Lower and upper bound of the number of rewards, as floats; counts is the exact set of sizes
    // that the draws must produce.
    engine::Vector2 count;
    std::set<std::size_t> counts;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class RewardCountTest : public LevelEndTest, public ::testing::WithParamInterface<CountCase> {};

// The bounds 2.9 and 3.9 become 2 and 3, and both can be drawn. Rounding them would give 3 and 4
// instead.
TEST_P(RewardCountTest, BothBoundsAreTruncatedBeforeTheDraw) {
    def.endGameDef.rewardsDef = {{5, nullptr, {1.f, 1.f}, GetParam().count}};
    WinZone* zone = OpenZone();
    std::set<std::size_t> seen;
    // One draw shows one size, so a range of fixed seeds is tried and the sizes are gathered in a
    // set. Comparing whole sets catches a size that is missing as well as one that should not
    // occur.
    for (int seed = 1; seed <= 24; ++seed) {
        RandomGenerator random(seed);
        zone->StartEndGame(controller, random);
        seen.insert(zone->rewards.size());
        // Empties the list, so the next seed's size is not mixed with this one's.
        zone->ExpireRewards();
    }
    EXPECT_EQ(seen, GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardCountTest,
                         ::testing::Values(CountCase{"FractionsGiveTwoOrThree", {2.9f, 3.9f}, {2, 3}},
                                           CountCase{"EqualBoundsGiveThatMany", {4.f, 4.f}, {4}},
                                           CountCase{"NoneAtZero", {0.f, 0.f}, {0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelEndTest, RewardsLieInARingSpacedByWholeDegrees) {
    // Four rewards worth 5 with speeds from 3 to 5, and three worth 20 at exactly 6. With seven in
    // the ring, the spacing is 360 / 7 = 51.4, cut to 51 degrees.
    def.endGameDef.rewardsDef = {{5, nullptr, {3.f, 5.f}, {4.f, 4.f}}, {20, nullptr, {6.f, 6.f}, {3.f, 3.f}}};
    WinZone* zone = OpenZone();
    // Placement draws from the global generator, seeded here so that the test can replay it. The
    // generator passed to StartEndGame is a separate one, and its draws do not disturb the replay.
    engine::Random::InitState(42);
    RandomGenerator random(7);
    zone->StartEndGame(controller, random);
    ASSERT_EQ(zone->rewards.size(), 7u);

    // The same global draws, in the same order: the start direction (two), then distance, angle, jitter.
    engine::Random::InitState(42);
    int coins = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(fmt::format("reward {}", i));
        EndGameReward* reward = zone->rewards[i].get();
        // The two direction values are thrown away but must still be drawn: a reward uses five
        // values in all, and skipping some would shift the position of each later one.
        engine::Random::value();
        engine::Random::value();
        const float u = engine::Random::value();
        const float a = engine::Random::value();
        const float b = engine::Random::value();
        // Slot, random turn and a jitter of up to 10 degrees either way. With i = 2, a = 0.25 and
        // b = 0.5 this is 102 + 90 + 0 = 192 degrees.
        const float degrees = static_cast<float>(i) * 51.f + a * 360.f + (b * 20.f - 10.f);
        const float rad = degrees * engine::Mathf::Deg2Rad;
        // Between 2 and 5 units from the zone's centre. No tick has run since StartEndGame, so the
        // rewards are still where they were put.
        const float d = 2.f + 3.f * u;
        const engine::Vector3 expected = zone->transform()->position() +
                                         engine::Vector3(std::cos(rad), 0.f, std::sin(rad)) * d +
                                         engine::Vector3(0.f, 1.5f, 0.f);
        EXPECT_LT(glm::length(reward->transform()->position() - expected), 1e-4f);
        EXPECT_EQ(reward->transform()->parent(), zone->transform());
        const float speed = glm::length(reward->rigidbody->velocity());
        // The value tells which definition a reward came from, so the test does not rely on the
        // order of the list.
        if (reward->currency() == 5) {
            EXPECT_GE(speed, 3.f - 1e-4f);
            EXPECT_LE(speed, 5.f + 1e-4f);
        } else {
            EXPECT_NEAR(speed, 6.f, 1e-4f);
        }
        EXPECT_NEAR(reward->forcedVelocity, speed, 1e-4f);
        coins += reward->currency();
    }
    EXPECT_EQ(coins, 4 * 5 + 3 * 20);
}

TEST_F(LevelEndTest, RewardsKeepTheirSpeedWhenTheyHitAWall) {
    def.endGameDef.rewardsDef = {{5, nullptr, {4.f, 4.f}, {6.f, 6.f}}};
    WinZone* zone = OpenZone();
    // A wall ring around the zone, close enough that every reward hits it.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 to 3 are +x, +z, -x and -z. The walls are centred 7.5 units out and 1 thick, so
        // their inner faces are at 7, beyond the 5 units at which a reward can start. A length of
        // 16 closes the corners.
        engine::GameObject* wall = world.CreateGameObject("Wall", Dynamic());
        const float s = side < 2 ? 1.f : -1.f;
        const bool alongX = side % 2 == 0;
        wall->transform().SetPosition(
            zone->transform()->position() +
            (alongX ? engine::Vector3(s * 7.5f, 0.f, 0.f) : engine::Vector3(0.f, 0.f, s * 7.5f)));
        wall->AddComponent<engine::BoxCollider>()->size =
            alongX ? engine::Vector3(1.f, 2.f, 16.f) : engine::Vector3(16.f, 2.f, 1.f);
    }
    RandomGenerator random(3);
    zone->StartEndGame(controller, random);
    // At 0.02 s a tick this is 4 s, or 16 units of travel at speed 4.
    Tick(200);
    ASSERT_EQ(zone->rewards.size(), 6u);
    for (const auto& reward : zone->rewards) {
        const engine::Vector3 p = reward->transform()->position() - zone->transform()->position();
        // The limit is the wall's centre line: a reward past it would have gone through.
        EXPECT_LT(std::abs(p.x), 7.5f);
        EXPECT_LT(std::abs(p.z), 7.5f);
        EXPECT_NEAR(glm::length(reward->rigidbody->velocity()), 4.f, 1e-3f);
    }
}

TEST_F(LevelEndTest, ARewardSentStraightAtAWallComesBackAtFullSpeed) {
    def.endGameDef.rewardsDef = {{5, nullptr, {4.f, 4.f}, {1.f, 1.f}}};
    WinZone* zone = OpenZone();
    // Enemies standing near the zone could deflect the reward, so they are removed, and the tick
    // completes that before the reward is launched.
    for (AI* ai : Enemies()) engine::Destroy(ai->gameObject());
    Tick();
    RandomGenerator random(3);
    zone->StartEndGame(controller, random);
    ASSERT_EQ(zone->rewards.size(), 1u);
    EndGameReward* reward = zone->rewards[0].get();
    const engine::Vector3 start = reward->transform()->position();
    engine::GameObject* wall = world.CreateGameObject("Wall", Dynamic());
    // The wall's near face is 2.5 units away, and the reward's radius of 0.5 makes it touch after
    // 2.
    wall->transform().SetPosition(start + engine::Vector3(3.f, 0.f, 0.f));
    wall->AddComponent<engine::BoxCollider>()->size = engine::Vector3(1.f, 2.f, 8.f);
    // Replaces the drawn direction but keeps the speed of 4 from the definition, as the reward
    // goes on holding its speed to that.
    reward->rigidbody->SetVelocity(engine::Vector3(4.f, 0.f, 0.f));
    // Contact comes after about 25 of the 60 ticks, which leaves time to see the full speed on the
    // way back.
    Tick(60);
    const engine::Vector3 v = reward->rigidbody->velocity();
    EXPECT_NEAR(v.x, -4.f, 1e-3f);
    EXPECT_NEAR(v.z, 0.f, 1e-3f);
    EXPECT_LT(reward->transform()->position().x, start.x + 2.5f);
}

TEST_F(LevelEndTest, CollectedRewardsAreBookedAndTheRestExpire) {
    def.endGameDef.rewardsDef = {{10, nullptr, {1.f, 1.f}, {3.f, 3.f}}};
    WinZone* zone = OpenZone();
    std::vector<std::int32_t> booked;
    controller->currenciesController.onWinCurrencies.AddListener(
        [&](std::int32_t n, engine::Transform*) { booked.push_back(n); });
    RandomGenerator random(5);
    zone->StartEndGame(controller, random);
    ASSERT_EQ(zone->rewards.size(), 3u);

    // A copy of the reference, since collecting takes the reward out of the list. It reads false
    // once the object is destroyed.
    const engine::Ref<EndGameReward> first = zone->rewards[0];
    first->GetReward();
    Tick();
    EXPECT_FALSE(first);
    EXPECT_EQ(booked, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "gain 10"));
    EXPECT_EQ(zone->rewards.size(), 2u);
    EXPECT_EQ(Under<Pelk::Toolkit::FX>(*zone).size(), 1u) << "the win effect";

    // Copied before ExpireRewards empties the list, so that the destroyed rewards can still be
    // checked.
    const std::vector<engine::Ref<EndGameReward>> rest = zone->rewards;
    zone->ExpireRewards();
    Tick();
    for (const auto& r : rest) EXPECT_FALSE(r);
    EXPECT_TRUE(zone->rewards.empty());
    // The win effect from before plus two fail effects.
    EXPECT_EQ(Under<Pelk::Toolkit::FX>(*zone).size(), 3u) << "a fail effect for each one left";
    // Still the one booking from the collected reward: expiry pays nothing.
    EXPECT_EQ(booked.size(), 1u);

    zone->ExpireRewards();
    EXPECT_EQ(Under<Pelk::Toolkit::FX>(*zone).size(), 3u) << "nothing left to expire";
}

TEST_F(LevelEndTest, AllCollectedExpiresNothing) {
    def.endGameDef.rewardsDef = {{1, nullptr, {1.f, 1.f}, {2.f, 2.f}}};
    WinZone* zone = OpenZone();
    RandomGenerator random(1);
    zone->StartEndGame(controller, random);
    while (!zone->rewards.empty()) zone->rewards.front()->GetReward();
    // Getting here shows that GetReward takes a reward off the list at once: the loop has no tick
    // in it and would not end otherwise. The count is taken now so that expiry can be compared
    // with it.
    const std::size_t effects = Under<Pelk::Toolkit::FX>(*zone).size();
    zone->ExpireRewards();
    EXPECT_EQ(Under<Pelk::Toolkit::FX>(*zone).size(), effects);
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 2);
}

TEST_F(LevelEndTest, OpeningALockedZoneTwiceMakesTwoEndZones) {
    Warmup(0);
    WinZoneLocked* locked = controller->CurrentSection()->winZoneLocked()[0].get();
    // The call has no guard against repetition: a second one puts another end zone on the same
    // spot, so code that wants one zone has to call it once.
    locked->OnClearedSection();
    locked->OnClearedSection();
    const std::vector<WinZone*> zones = EndZones();
    ASSERT_EQ(zones.size(), 2u);
    for (WinZone* z : zones) {
        EXPECT_EQ(z->transform()->position(), kFirstZone);
        EXPECT_EQ(z->transform()->parent(), locked->transform()->parent());
    }
    EXPECT_TRUE(locked->gameObject()->activeSelf()) << "the locked zone stays";
}

TEST_F(LevelEndTest, EndLevelEndsAtTheFirstReleaseOnly) {
    // Set before the level is warmed up, and with it reaching the zone leads to the end-level
    // state checked below.
    flags->Set({ABFeatures::FEAT_END_GAME});
    WinZone* zone = OpenZone();
    player()->winHandler->DidReachEnd(zone);
    ASSERT_EQ(State(), &controller->GS_END_LEVEL);
    int wins = 0;
    controller->onGameWon.AddListener([&] { ++wins; });
    // Includes the end-level state's own listener. The first attack is expected to take that one
    // off, so the second finds nobody to end the level again and the count drops by one, not two.
    const std::size_t listening = player()->specialAttackController->onSpecialAttack.ListenerCount();
    player()->specialAttackController->Attack(1.f, 1.f, &endAttack);
    player()->specialAttackController->Attack(1.f, 1.f, &endAttack);
    EXPECT_EQ(player()->specialAttackController->onSpecialAttack.ListenerCount(), listening - 1);
    // The win comes some time after the release; these 1.4 s also give a second win the chance to
    // show up.
    Tick(70);
    EXPECT_EQ(State(), &controller->GS_WON);
    EXPECT_EQ(wins, 1);
}

// --- helicopter ----------------------------------------------------------------------------------------

TEST_F(LevelEndTest, TheHelicopterFliesInPicksTheCharacterUpAndFliesOut) {
    // Set on the template before the win, because the helicopter that flies is a copy made at that
    // moment.
    auto* copter = copterTemplate->GetComponent<FinalCopter>();
    copter->preDelta = {0.f, 10.f, 0.f};
    copter->catchDelta = {0.f, 2.f, 0.f};
    copter->postDelta = {4.f, 20.f, 0.f};
    copter->moveInSpeed = 10.f;
    copter->moveOutSpeed = 10.f;
    Warmup(0);
    controller->Go();
    const engine::Vector3 start = player()->transform()->position();
    // Facing +z makes the turn to the back a full 180 degrees.
    player()->transform()->SetForward({0.f, 0.f, 1.f});
    controller->Win();
    ASSERT_EQ(LevelObjects<FinalCopter>().size(), 1u);
    engine::Transform* heli = LevelObjects<FinalCopter>()[0]->transform();
    EXPECT_EQ(heli->position(), start + copter->preDelta);

    // Fly in: 8 units down at 10 u/s; the character waits.
    Tick(20);
    // After 20 ticks of 0.02 s it has come down 4 of the 10 units. The tolerance of 0.25 covers
    // one tick of movement, 0.2 units.
    EXPECT_NEAR(heli->position().y, start.y + 6.f, 0.25f);
    EXPECT_EQ(heli->position().x, start.x);
    EXPECT_EQ(player()->transform()->position(), start);

    // Fly out from 0.8 s on: each axis on its own at 10 u/s (the 4 sideways take 0.4 s, the 18 up 1.8 s),
    // the character hanging below and turning to face the back at 360 degrees a second (0.5 s).
    Tick(50);
    EXPECT_NEAR(heli->position().x, start.x + 4.f, 1e-4f);
    // At 1.4 s the way out has lasted 0.6 s: 2 + 6 = 8 units up, while the sideways part has
    // already finished.
    EXPECT_NEAR(heli->position().y, start.y + 8.f, 0.25f);
    EXPECT_LT(glm::length(player()->transform()->position() - (heli->position() - copter->catchDelta)),
              1e-4f);
    EXPECT_LT(glm::length(player()->transform()->forward() - engine::Vector3(0.f, 0.f, -1.f)), 1e-3f);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Copter done"));
    // Brings the total to 3 s; the climb ends at 0.8 + 1.8 = 2.6 s.
    Tick(80);
    EXPECT_LT(glm::length(heli->position() - (start + copter->postDelta)), 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Copter done"));
}

// --- weapon boxes and their pool -----------------------------------------------------------------------

struct BoxPoolCase {
    const char* name;
    // Seconds from DelayDestroy until the caught box goes back by itself. What matters is its
    // relation to the 0.55 s of the swap: 1 is later, 0.2 is earlier.
    float destroyDelay;
    bool swappedIsTheCaughtCopy;
    friend void PrintTo(const BoxPoolCase& c, std::ostream* os) { *os << c.name; }
};

class WeaponBoxPoolTest : public LevelEndTest, public ::testing::WithParamInterface<BoxPoolCase> {
protected:
    WeaponBoxPoolTest() {
        // IsOpen starts out true here, so reading false later proves that the box wrote it.
        EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(
            R"({"parameters": [{"name": "IsOpen", "type": "Bool", "defaultBool": true},
                               {"name": "Catch", "type": "Trigger"}]})",
            boxAnimation));
        // Makes copies of the box go back to a pool and be handed out again, so state left from an
        // earlier use can show up in the next.
        boxTemplate->AddComponent<PooledObject>();
        auto* animator = boxTemplate->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &boxAnimation;
        auto* box = boxTemplate->GetComponent<WeaponBox>();
        box->anim = animator;
    }
    engine::AnimatorController boxAnimation;
};

TEST_P(WeaponBoxPoolTest, ACaughtBoxGoesBackToItsPoolAndTheSwapKeepsItsOwnBox) {
    flags->Set({ABFeatures::FEAT_WEAPONS});
    def.sections.clear();
    def.sections.emplace_back(MakeSection("Boxes", {.boxSpawners = 1}));
    // Changed on the template before Warmup, so that the spawned box takes the value over.
    boxTemplate->GetComponent<WeaponBox>()->destroyDelay = GetParam().destroyDelay;
    controller->unlockedWeaponsDef = {&w1};
    Warmup(0);
    controller->Go();
    // The character must already carry a special weapon: catching the box then drops this one, w2,
    // in a new box.
    player()->weaponMultiHandler->AddSpecialWeapon(&w2, 9);
    ASSERT_EQ(controller->GetWeaponBoxes().size(), 1u);
    WeaponBox* caught = controller->GetWeaponBoxes()[0].get();
    // Catches use the box's animation: caught boxes are removed by their catch animation's event.
    player()->pickupCatcher->Catch(caught);
    // Stands in for the animation event, which would otherwise make this call.
    caught->DelayDestroy();
    Tick(30);  // past the 0.55 s of the swap

    ASSERT_EQ(controller->GetWeaponBoxes().size(), 1u);
    WeaponBox* swapped = controller->GetWeaponBoxes()[0].get();
    // With 0.2 s the caught box is back in the pool before the swap at 0.55 s, and the swap gets
    // the same object again. With 1 s it is still out, so another copy is used.
    EXPECT_EQ(swapped == caught, GetParam().swappedIsTheCaughtCopy);
    EXPECT_TRUE(swapped->gameObject()->activeInHierarchy());
    EXPECT_EQ(swapped->weaponDef.get(), &w2);
    // Matters most when the object is the same one: its caught state must have been cleared on
    // reuse.
    EXPECT_FALSE(swapped->Catched());
    EXPECT_FALSE(swapped->canBeCatched) << "the character stands next to it";
    EXPECT_FALSE(swapped->anim->GetBool("IsOpen"));
    if (swapped != caught) {
        // At 0.6 s the caught box's own delay of 1 s has not run out, so it was the swap that
        // handed it back.
        EXPECT_FALSE(caught->gameObject()->activeSelf());
        EXPECT_FALSE(caught->GetComponent<PooledObject>()->Used());
    }
    Tick(60);  // past the caught box's own delay
    EXPECT_TRUE(swapped->gameObject()->activeInHierarchy()) << "the new box is not taken away";
    // The pending delay of a box that was already handed back must neither release it a second
    // time nor destroy it; either would log one of these warnings.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "destroyed whereas not ready"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Releasing a non used object"));

    // The dropped box stays closed while the character is beside it, or it would be caught again
    // at once. Moving 4.5 units away makes it available.
    player()->transform()->SetPosition(swapped->transform()->position() + engine::Vector3(4.5f, 0.f, 0.f));
    Tick();
    EXPECT_TRUE(swapped->canBeCatched);
    EXPECT_TRUE(swapped->anim->GetBool("IsOpen"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponBoxPoolTest,
                         ::testing::Values(BoxPoolCase{"SwapHandsTheCaughtBoxBack", 1.f, false},
                                           BoxPoolCase{"ShorterDelayHandsItBackFirst", 0.2f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
