// Loot: what a kill drops (counts, the loot ratio, the buff pool and its cap), catching by touch and by
// the auto-catch flags, what happens to a caught pickup, and the level's coin counter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/data/JsonUtility.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupAutoCatcher.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/PendingBuffData.h"
#include "tests/game/support/CoreSceneFixture.h"
#include "toolkit/random/RandomExtensions.h"

namespace {

using namespace core_test;
using engine::LogLevel;
using Pelk::Toolkit::RandomExtensions;

// Checks loot from the kill to the coin counter, using a coin template and two buff templates
// built by the constructor. A test first adjusts `def`, the flags or the templates, then calls
// Play to warm up and start a level, then Drop to let `pickups` place the loot of one kill. What
// Drop returns is caught through the player's catcher, by touch or by an auto-catch flag, and the
// outcome is read from the pickup, the running buffs or the currencies controller. Random results
// are checked by replaying a copy of the controller's generator in the same order of draws.
class PickupsTest : public CoreScene {
protected:
    PickupsTest() {
        coinTemplate = std::make_unique<engine::GameObject>("Coin");
        // This component makes the coins pooled: a caught one is parked and handed out again,
        // which the removal and reuse tests rely on.
        coinTemplate->AddComponent<PooledObject>();
        def.currencies.currencyPickupTemplate = coinTemplate->AddComponent<Pickup>();
        def.currencies.currencyMultiplier = 3;
        controller->currenciesController.Setup(def.currencies);  // the controller copied it at its creation
        // Not a whole number of 0.02 s frames, so that "strictly after" is not decided by rounding.
        def.autoPickupDelay = 1.01f;
        def.autoPickupDistance = 6.f;
        // Buff and template point at each other: the loot code finds the pickup to drop through
        // the buff, and the caught pickup finds the buff to start. Equal weights of 1 make both as
        // likely unless a test changes them.
        for (int i = 0; i < 2; ++i) {
            buffs[i].name = "Buff" + std::to_string(i);
            buffs[i].type = BuffType::BUFF_PLAYER_SPEED;
            buffs[i].lootRandomWeight = 1;
            buffTemplates[i] = std::make_unique<engine::GameObject>("BuffPickup" + std::to_string(i));
            auto* pickup = buffTemplates[i]->AddComponent<BuffPickup>();
            pickup->buff = &buffs[i];
            buffs[i].pickupTemplate = pickup;
        }
        // This buff has no pickup template and is never offered as loot; StartLoot starts it
        // directly on the player.
        loot.name = "Loot";
        loot.type = BuffType::BUFF_LOOT_CHANCES;
        loot.duration = 100.f;
    }

    /// Warms level 0 up with `available` buffs in the character's pending data, and starts it.
    void Play(std::vector<BuffDef*> available = {}) {
        auto data = std::make_shared<PendingBuffData>();
        for (BuffDef* b : available) data->availableBuffs.emplace_back(b);
        // Warmup builds the loot pool from the pending data and resets the count of dropped buffs,
        // so a second Play acts as a new level.
        controller->Warmup(0, data);
        controller->Go();
    }
    /// Drops the loot of one kill at `at`, returning the pickups it placed in the level (each new one,
    /// pooled or not, is the level container's last child).
    std::vector<Pickup*> Drop(std::int32_t forceCount, float radius = 0.f,
                              const engine::Vector3& at = engine::Vec3::zero) {
        // New pickups are recognised by index alone, so nothing may leave the container between
        // this count and the loop.
        const std::size_t before = Dynamic()->childCount();
        pickups->SpawnPickup(at, forceCount, radius, Dynamic());
        std::vector<Pickup*> added;
        for (std::size_t i = before; i < Dynamic()->childCount(); ++i) {
            // Children that are not pickups are passed over.
            if (auto* p = Dynamic()->GetChild(i)->gameObject()->GetComponent<Pickup>()) added.push_back(p);
        }
        return added;
    }
    static int CountBuffs(const std::vector<Pickup*>& drops) {
        int n = 0;
        for (Pickup* p : drops) n += p->type == PickupType::PT_BUFF ? 1 : 0;
        return n;
    }
    void StartLoot(float value) {
        // The value becomes the loot ratio as soon as the buff starts. `loot` is a member because
        // the handler is given its address and the buff goes on running after this call.
        loot.value = value;
        player()->buffsHandler->StartBuff(&loot, nullptr);
    }

    std::unique_ptr<engine::GameObject> coinTemplate;
    std::unique_ptr<engine::GameObject> buffTemplates[2];
    BuffDef buffs[2];
    BuffDef loot;
};

// --- drop counts ---------------------------------------------------------------------------------------

struct CountCase {
    const char* name;
    // Above 0, this many pickups before the loot ratio is applied; 0 leaves the drop to the chance
    // roll.
    std::int32_t forceCount;
    float lootRatio;
    float popPickupChance;
    std::size_t drops;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class DropCountTest : public PickupsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DropCountTest, ForcedCountsScaleWithTheLootRatioAndTruncate) {
    const CountCase& c = GetParam();
    def.popPickupChance = c.popPickupChance;
    Play();
    if (c.lootRatio != 1.f) StartLoot(c.lootRatio);
    ASSERT_EQ(pickups->lootRatio, c.lootRatio);
    // A forced count involves no roll, and the unforced rows have a chance of 0 or 1, so all
    // twenty kills must give the same number.
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        const std::vector<Pickup*> drops = Drop(c.forceCount, 0.5f);
        ASSERT_EQ(drops.size(), c.drops);
        for (Pickup* p : drops) {
            EXPECT_EQ(p->type, PickupType::PT_COIN);
            EXPECT_EQ(p->transform()->parent(), Dynamic());
            EXPECT_TRUE(p->gameObject()->activeSelf());
            // The radius of 0.5 bounds the shift on x and z separately, so a drop lands in a
            // square around the kill; the height is left alone.
            EXPECT_LE(std::abs(p->transform()->position().x), 0.5f);
            EXPECT_LE(std::abs(p->transform()->position().z), 0.5f);
            EXPECT_EQ(p->transform()->position().y, 0.f);
        }
    }
}

// 3 x 1.5 = 4.5 is cut to 4, and 1 x 0.5 = 0.5 to 0. That second row has a chance of 1, which
// shows that a forced count cut to 0 does not fall back on the roll. For the last row, 0.5 x 2 = 1
// makes the drop certain.
INSTANTIATE_TEST_SUITE_P(Cases, DropCountTest,
                         ::testing::Values(CountCase{"ThreeWithRatioOneAndAHalfDropFour", 3, 1.5f, 0.f, 4},
                                           CountCase{"OneWithRatioHalfDropsNone", 1, 0.5f, 1.f, 0},
                                           CountCase{"ForcedCountIgnoresTheChance", 2, 1.f, 0.f, 2},
                                           CountCase{"UnforcedWithCertainChanceDropsOne", 0, 1.f, 1.f, 1},
                                           CountCase{"UnforcedWithoutChanceDropsNothing", 0, 1.f, 0.f, 0},
                                           CountCase{"LootRatioLiftsTheChanceToCertain", 0, 2.f, 0.5f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PickupsTest, EachUnforcedKillDropsWithTheChanceTimesTheLootRatio) {
    def.popPickupChance = 0.3f;
    Play();
    StartLoot(2.f);
    // The same generator, drawn as the controller draws: the chance roll, then the two shifts of a drop.
    engine::RandomGenerator replay = controller->globalRandom;
    // The generator above is a copy, taken after Play and StartLoot so that anything they draw is
    // already behind it. Each draw below has to match one of the controller's, or every later kill
    // is out of step.
    int drops = 0;
    for (int kill = 0; kill < 300; ++kill) {
        // Chance 0.3 x ratio 2 = 0.6.
        const bool expected = RandomExtensions::MinMax(replay, 0.f, 1.f) < 0.6f;
        if (expected) {
            // The two shifts are drawn even though Drop passes a radius of 0 here; their results
            // do not matter, only that the generator moves on.
            RandomExtensions::MinMax(replay, -1.f, 1.f);
            RandomExtensions::MinMax(replay, -1.f, 1.f);
        }
        ASSERT_EQ(Drop(0).size(), expected ? 1u : 0u) << "kill " << kill;
        drops += expected ? 1 : 0;
    }
    // 300 x 0.6 = 180 drops are expected. The wide bounds guard against a replay that agrees with
    // the controller but hardly ever, or nearly always, drops.
    EXPECT_GT(drops, 150);
    EXPECT_LT(drops, 210);

    // Ending the loot buff must bring the ratio back to 1, not leave the last value.
    player()->buffsHandler->ClearBuffs();
    EXPECT_EQ(pickups->lootRatio, 1.f);
}

// --- buffs among the drops ----------------------------------------------------------------------------

struct CapCase {
    const char* name;
    float maxBuffPerLevel;
    int buffs;
    friend void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }
};

class BuffCapTest : public PickupsTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(BuffCapTest, BuffsDropWhileFewerThanTheCapDropped) {
    // With a chance of 1 each pickup would be a buff, so the cap alone decides how many are. Both
    // values are set before Play.
    def.popBuffInPickupChance = 1.f;
    def.maxBuffPerLevel = GetParam().maxBuffPerLevel;
    Play({&buffs[0], &buffs[1]});
    ASSERT_EQ(pickups->buffsLootPool.size(), 2u);
    const std::vector<Pickup*> drops = Drop(8);
    ASSERT_EQ(drops.size(), 8u);
    EXPECT_EQ(CountBuffs(drops), GetParam().buffs);
    EXPECT_EQ(pickups->spawnedBuff, GetParam().buffs);
    for (int i = 0; i < GetParam().buffs; ++i)
        EXPECT_EQ(drops[static_cast<std::size_t>(i)]->type, PickupType::PT_BUFF);
    // The count of dropped buffs carries over from one kill to the next, so this second kill
    // yields coins only.
    EXPECT_EQ(CountBuffs(Drop(4)), 0) << "the cap holds for the whole level";

    Play({&buffs[0], &buffs[1]});
    EXPECT_EQ(pickups->spawnedBuff, 0) << "a new level counts again";
}

// A buff drops while the count so far is below the cap. With 2.5, counts 0, 1 and 2 pass and 3
// does not, which gives three buffs; with 0 the first test already fails.
INSTANTIATE_TEST_SUITE_P(Cases, BuffCapTest,
                         ::testing::Values(CapCase{"ZeroMeansNoBuff", 0.f, 0},
                                           CapCase{"OneAllowsOne", 1.f, 1},
                                           CapCase{"TwoAndAHalfAllowsThree", 2.5f, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PickupsTest, BuffsAreDrawnByWeightAmongTheAvailableOnes) {
    def.popBuffInPickupChance = 1.f;
    // High enough that 30 drops never meet the cap, so no coin gets among them.
    def.maxBuffPerLevel = 1000.f;
    buffs[0].lootRandomWeight = 0;
    Play({&buffs[0], &buffs[1]});
    for (Pickup* p : Drop(30)) {
        auto* drawn = engine::Cast<BuffPickup>(p);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->buff.get(), &buffs[1]) << "a weight of 0 is never drawn";
    }
}

TEST_F(PickupsTest, WithoutAvailableBuffsEveryDropIsACoinAndNoBuffRollIsMade) {
    // Chance and cap would both let a buff through; only the empty pool prevents it.
    def.popBuffInPickupChance = 1.f;
    def.maxBuffPerLevel = 10.f;
    Play();
    EXPECT_TRUE(pickups->buffsLootPool.empty());
    // Copied after Play and before the drop. One extra buff roll per pickup would shift the
    // sequence and put the coins at other positions than the ones computed below.
    engine::RandomGenerator replay = controller->globalRandom;
    const std::vector<Pickup*> drops = Drop(3, 2.f);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(CountBuffs(drops), 0);
    for (Pickup* p : drops) {
        // Only the two shifts are drawn for each coin.
        const float dx = RandomExtensions::MinMax(replay, -1.f, 1.f) * 2.f;
        const float dz = RandomExtensions::MinMax(replay, -1.f, 1.f) * 2.f;
        EXPECT_EQ(p->transform()->position(), engine::Vector3(dx, 0.f, dz));
    }
}

// A buff pickup keeps what every pickup does at creation: an authored `canBeCatched` false holds for its
// copies, and it is of the buff kind whatever was authored.
TEST_F(PickupsTest, BuffPickupsKeepTheirAuthoredCatchability) {
    auto* authored = buffTemplates[0]->GetComponent<BuffPickup>();
    authored->canBeCatched = false;
    // A wrong kind on purpose: creating the copy must set it to PT_BUFF while leaving the authored
    // canBeCatched as it is.
    authored->type = PickupType::PT_COIN;
    auto* copy = engine::Instantiate(*authored, controller->dynamicCont.get());
    EXPECT_FALSE(copy->canBeCatched);
    EXPECT_EQ(copy->type, PickupType::PT_BUFF);
}

TEST_F(PickupsTest, CaughtBuffPickupStartsItsBuff) {
    def.popBuffInPickupChance = 1.f;
    // A cap of 1 and a chance of 1 make the single drop a buff for certain.
    def.maxBuffPerLevel = 1.f;
    buffs[0].duration = 5.f;
    Play({&buffs[0]});
    const std::vector<Pickup*> drops = Drop(1);
    ASSERT_EQ(drops.size(), 1u);
    player()->pickupCatcher->TryCatch(drops[0]->gameObject());
    const auto& running = player()->buffsHandler->PendingData()->pendingBuffs;
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].buff.get(), &buffs[0]);
    // A caught pickup leaves this list at once, before any frame has run.
    EXPECT_TRUE(pickups->allPickup.empty());
}

// --- catching ------------------------------------------------------------------------------------------

TEST_F(PickupsTest, APickupThatCannotBeCaughtIsIgnoredUntilItCan) {
    Play();
    Pickup* coin = Drop(1)[0];
    coin->canBeCatched = false;
    player()->pickupCatcher->TryCatch(coin->gameObject());
    EXPECT_FALSE(coin->Catched());
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 0);

    coin->canBeCatched = true;
    // The catcher is given the object that was touched, which may be a part of the pickup, so it
    // has to look up through the parents.
    engine::GameObject* part = world.CreateGameObject("Shine", coin->transform());
    player()->pickupCatcher->TryCatch(part);  // a child of the pickup catches it too
    EXPECT_TRUE(coin->Catched());
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 1);
    player()->pickupCatcher->TryCatch(coin->gameObject());
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 1) << "caught once";
    player()->pickupCatcher->TryCatch(player()->gameObject());  // no pickup there
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 1);
}

TEST_F(PickupsTest, ACaughtPickupPlaysItsEffectWhereItWas) {
    engine::GameObject sparkleTemplate("Sparkle");
    auto* sparkle = sparkleTemplate.AddComponent<Pelk::Toolkit::FX>();
    // Set on the template before the drop, so that the copy already carries the effect.
    coinTemplate->GetComponent<Pickup>()->catchFx = sparkle;
    Play();
    Pickup* coin = Drop(1, 0.f, {2.f, 0.f, 5.f})[0];
    coin->canBeCatched = false;
    player()->pickupCatcher->TryCatch(coin->gameObject());
    // Counted with the coin already in the container. The caught coin stays there for now, so the
    // effect is the child at index `before`.
    const std::size_t before = Dynamic()->childCount();
    coin->canBeCatched = true;
    player()->pickupCatcher->TryCatch(coin->gameObject());
    ASSERT_EQ(Dynamic()->childCount(), before + 1) << "one effect, only for the catch";
    engine::Transform* effect = Dynamic()->GetChild(before);
    EXPECT_NE(effect->gameObject()->GetComponent<Pelk::Toolkit::FX>(), nullptr);
    EXPECT_EQ(effect->position(), engine::Vector3(2.f, 0.f, 5.f));
    // The reference turns false if the effect is destroyed. It must not be a child of the coin,
    // which may go back to its pool during these two frames.
    engine::Ref<engine::GameObject> copy = effect->gameObject();
    Tick(2);
    EXPECT_TRUE(copy) << "the effect outlives the caught coin";
}

TEST_F(PickupsTest, TouchingACoinCatchesIt) {
    Play();
    // Trigger contacts need a rigidbody on one side. Kinematic keeps physics from moving the
    // player, so the test alone decides where it stands.
    auto* body = player()->gameObject()->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    player()->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // 3 units apart, while the two radii add up to 1, so nothing touches until the player is
    // moved.
    const engine::Vector3 at = player()->transform()->position() + engine::Vector3(3.f, 0.f, 0.f);
    Pickup* coin = Drop(1, 0.f, at)[0];
    auto* trigger = coin->gameObject()->AddComponent<engine::SphereCollider>();
    trigger->radius = 0.5f;
    trigger->isTrigger = true;
    Tick(2);
    EXPECT_FALSE(coin->Catched());

    player()->transform()->SetPosition(at);
    Tick(2);
    EXPECT_TRUE(coin->Catched());
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 1);
}

struct RemovalCase {
    const char* name;
    // Seconds between the catch and the return to the pool: 0 means the end of the same frame, a
    // negative value means the pickup stays.
    float destroyDelay;
    int framesStillThere;
    bool removed;
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class PickupRemovalTest : public PickupsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PickupRemovalTest, ACaughtPickupGoesBackToItsPoolAfterItsDelay) {
    coinTemplate->GetComponent<Pickup>()->destroyDelay = GetParam().destroyDelay;
    Play();
    Pickup* coin = Drop(1)[0];
    // The removal is delayed even for 0, so that code reacting to the catch in this frame can
    // still use the object.
    player()->pickupCatcher->Catch(coin);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "the catch handlers still see it";
    // For a delay of 0.5 s, 24 frames reach 0.48 s and the coin is still there; the 60 frames
    // after that go well past it.
    Tick(GetParam().framesStillThere);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    Tick(60);
    EXPECT_EQ(!coin->gameObject()->activeSelf(), GetParam().removed);
    // A pooled object has to be parked, not destroyed; this warning would reveal a destroyed one.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "destroyed whereas not ready"));
    if (!GetParam().removed) return;
    EXPECT_FALSE(coin->GetComponent<PooledObject>()->Used());
    EXPECT_FALSE(coin->gameObject()->destroyQueued());

    // A parked coin comes back with the state of its last catch cleared, or it could not be caught
    // a second time.
    Pickup* again = Drop(1)[0];
    EXPECT_EQ(again, coin) << "the parked copy is handed out again";
    EXPECT_FALSE(again->Catched());
    EXPECT_TRUE(again->canBeCatched);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupRemovalTest,
                         ::testing::Values(RemovalCase{"AtTheEndOfTheFrameForZero", 0.f, 0, true},
                                           RemovalCase{"AfterTheDelay", 0.5f, 24, true},
                                           RemovalCase{"NeverForANegativeDelay", -1.f, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PickupsTest, AnAnimatedPickupWaitsForItsCatchAnimation) {
    // The controller holds only the trigger, with no state or transition to consume it. So the
    // trigger is still set when it is read after the catch, and no clip raises the final event.
    engine::AnimatorController animation;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(
        R"({"parameters": [{"name": "Catch", "type": "Trigger"}]})", animation));
    auto* animator = coinTemplate->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = &animation;
    coinTemplate->GetComponent<Pickup>()->anim = animator;
    Play();
    Pickup* coin = Drop(1)[0];
    player()->pickupCatcher->Catch(coin);
    EXPECT_TRUE(coin->Catched());
    EXPECT_TRUE(coin->anim->GetBool("Catch")) << "the trigger is set";
    // With an animator the catch starts no removal of its own: after 0.6 s the coin is still
    // active, and only DelayDestroy sends it away.
    Tick(30);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    coin->DelayDestroy();  // the animation's last event
    Tick();
    EXPECT_FALSE(coin->gameObject()->activeSelf());
}

// --- automatic catching --------------------------------------------------------------------------------

struct AutoCase {
    const char* name;
    std::vector<std::string_view> flagsOn;
    bool allowAutoCatch;
    /// Frames of 0.02 s after the drop at which the pickup is caught; -1: never in these frames.
    int caughtAfter;
    /// Where the character stands, from the pickup, while the frames run.
    float characterDistance;
    friend void PrintTo(const AutoCase& c, std::ostream* os) { *os << c.name; }
};

class AutoCatchTest : public PickupsTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoCatchTest, AutoCatchFollowsItsFlag) {
    const AutoCase& c = GetParam();
    // The flags are read when a pickup is dropped, so they have to be set before Drop.
    flags->Set(c.flagsOn);
    coinTemplate->GetComponent<Pickup>()->allowAutoCatch = c.allowAutoCatch;
    Play();
    player()->transform()->SetPosition({c.characterDistance, 0.f, 0.f});
    Pickup* coin = Drop(1)[0];
    // The catcher component is added only when a flag is on and the pickup allows it; otherwise
    // the coin carries none.
    EXPECT_EQ(coin->GetComponent<PickupAutoCatcher>() != nullptr, !c.flagsOn.empty() && c.allowAutoCatch);
    // The instant flag catches inside the drop itself, before any frame, which counts as frame 0.
    int caughtAt = coin->Catched() ? 0 : -1;
    // 80 frames are 1.6 s, enough for the 1.01 s delay to run out.
    for (int frame = 1; frame <= 80 && caughtAt < 0; ++frame) {
        Tick();
        if (coin->Catched()) caughtAt = frame;
    }
    EXPECT_EQ(caughtAt, c.caughtAfter);
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), c.caughtAfter >= 0 ? 1 : 0);
}

const std::string_view kInstant = ABFeatures::FEAT_AUTO_CATCH_PICKUPS_INSTANT;
const std::string_view kDelay = ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DELAY;
const std::string_view kDistance = ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DISTANCE;

// Delay: frame 50 is at 1.00 s, short of 1.01, and frame 51 at 1.02 s is the first past it.
// Distance: 6.5 is over autoPickupDistance (6) and is caught on the first frame, while exactly 6
// is not, so the comparison is strict.
INSTANTIATE_TEST_SUITE_P(Cases, AutoCatchTest,
                         ::testing::Values(AutoCase{"NoFlagNoCatch", {}, true, -1, 20.f},
                                           AutoCase{"InstantAtTheDrop", {kInstant}, true, 0, 1.f},
                                           AutoCase{
                                               "InstantNotForPickupsThatRefuse", {kInstant}, false, -1, 1.f},
                                           AutoCase{"DelayOnceTheDelayHasPassed", {kDelay}, true, 51, 1.f},
                                           AutoCase{"DistanceWhenLeftBehind", {kDistance}, true, 1, 6.5f},
                                           AutoCase{"DistanceNotWhileClose", {kDistance}, true, -1, 6.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PickupsTest, AnAutoCatchIsTriedOnce) {
    flags->Set({kDistance});
    Play();
    player()->transform()->SetPosition({20.f, 0.f, 0.f});
    Pickup* coin = Drop(1)[0];
    // Refused before the first frame, so the one automatic try is spent on a coin that cannot be
    // caught. autoCatched records the try, not its success.
    coin->canBeCatched = false;
    Tick();
    auto* autoCatcher = coin->GetComponent<PickupAutoCatcher>();
    ASSERT_NE(autoCatcher, nullptr);
    EXPECT_TRUE(autoCatcher->autoCatched);
    coin->canBeCatched = true;
    Tick(10);
    EXPECT_FALSE(coin->Catched()) << "not tried again";

    player()->pickupCatcher->TryCatch(coin->gameObject());  // a touch still catches it
    EXPECT_TRUE(coin->Catched());
}

TEST_F(PickupsTest, AReusedPickupIsSetUpForItsNewDrop) {
    flags->Set({kDistance});
    Play();
    player()->transform()->SetPosition({20.f, 0.f, 0.f});
    Pickup* coin = Drop(1)[0];
    Tick(3);
    ASSERT_TRUE(coin->Catched());

    // Cleared between the two drops of the same pooled coin, so whatever the first drop switched
    // on has to be switched off by the second.
    flags->Set({});
    Pickup* again = Drop(1)[0];
    ASSERT_EQ(again, coin);
    Tick(3);
    EXPECT_FALSE(again->Catched()) << "no auto-catch without the flag";
    std::vector<PickupAutoCatcher*> autoCatchers;
    // The component from the first drop stays on the pooled object. It must be set up again and
    // not added a second time, so there is exactly one, idle without the flag.
    again->gameObject()->GetComponents(autoCatchers);
    EXPECT_EQ(autoCatchers.size(), 1u);
}

// --- the level's coin counter --------------------------------------------------------------------------

TEST_F(PickupsTest, CoinsAreMultipliedOnceAndTheDifferenceIsBooked) {
    Play();
    std::vector<std::int32_t> booked;
    int multiplied = 0;
    CoreCurrenciesController& coins = controller->currenciesController;
    coins.onWinCurrencies.AddListener([&](std::int32_t n, engine::Transform*) { booked.push_back(n); });
    coins.onMultiplyCurrencies.AddListener([&] { ++multiplied; });
    // No frame runs in this loop, so no coin returns to the pool and ten different ones are
    // caught, each booking 1.
    for (int i = 0; i < 10; ++i) player()->pickupCatcher->Catch(Drop(1)[0]);
    // 10 x 3 = 30, of which 10 are already booked, so the event reports the other 20. The second
    // call changes nothing and raises no event, which leaves 10 + 1 = 11 bookings.
    coins.MultiplyCurrencies(player()->transform());
    coins.MultiplyCurrencies(player()->transform());
    EXPECT_EQ(coins.CurrenciesWon(), 30);
    EXPECT_TRUE(coins.CurrenciesMultiplied());
    EXPECT_EQ(multiplied, 1);
    ASSERT_EQ(booked.size(), 11u);
    EXPECT_EQ(booked.back(), 20);

    // Coins won after the multiplication count once: 30 + 7 = 37. A win without a source transform
    // is accepted.
    coins.WinCurrency(7, nullptr);
    EXPECT_EQ(coins.CurrenciesWon(), 37);
    // Reset clears the multiplied mark along with the count, so the next level can multiply again.
    coins.Reset();
    EXPECT_EQ(coins.CurrenciesWon(), 0);
    EXPECT_FALSE(coins.CurrenciesMultiplied());
}

}  // namespace
