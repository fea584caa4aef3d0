// The special wave and the gauge on the test character (CharacterScene): the character stands at the
// origin, one frame is one physics step of 0.02 s. The attack: minRadius 2, maxRadius 6, growSpeed 12,
// acting on the "Enemy" layer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/enemies/FreezeAI.h"
#include "game/enemies/SlowDownAI.h"
#include "game/player/SpecialAttackSpawned.h"
#include "tests/game/player/CharacterScene.h"
#include "toolkit/fx/DelayedDestroy.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"

namespace {

using namespace character_test;
using engine::Vector3;
using Type = SpecialAttackActionType;

// What value and value2 mean depends on the type. In the tests below value is the damage, the
// push's impulse, the spacing of end spawns, or the seconds a stun, slow-down or attached spawn
// lasts. value2 is the stun's end damage, the slow-down's speed ratio or the end spawn's lifetime.
// A maxRadiusRatio of 1 lets the action work out to the wave's final radius.
SpecialAttackAction Action(Type type, float value, float value2 = 0.f, float maxRadiusRatio = 1.f) {
    SpecialAttackAction a;
    a.type = type;
    a.value = value;
    a.value2 = value2;
    a.maxRadiusRatio = maxRadiusRatio;
    return a;
}

class SpecialWaveTest : public CharacterScene {
protected:
    void SetUp() override {
        attackDef.collisionLayer.layer = kEnemyLayer;
        SpawnPlayer();
        Tick();
    }
    SpecialAttackHandler& handler() const { return *player->specialAttackController; }
    SpecialWave& wave() const { return *handler().specialWave; }

    /// Releases a wave of attackDef and runs it to its end; returns the steps after the release's own.
    int Release(float ratio, float damagesMult = 1.f) {
        // Attack starts a wave even while another is running, unlike the gauge's TryAttack path it
        // takes its ratio from the caller. The cap of 500 steps is 10 s, far above the 25 steps of
        // a wave, so a wave that never ends fails the test's expectations instead of hanging the
        // run.
        handler().Attack(ratio, damagesMult, &attackDef);
        int steps = 0;
        while (wave().Attacking() && steps < 500) {
            Tick();
            ++steps;
        }
        return steps;
    }
    // initial has to equal the hit points the enemy was added with; tests that pass a number to
    // AddEnemy pass the same one here.
    std::int32_t HpLost(const AI& ai, std::int32_t initial = 10) const {
        return initial - ai.damageable->CurrentHp();
    }
};

// ---- growth ----

struct GrowthCase {
    const char* name;
    float ratio;
    float finalRadius;
    friend void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }
};

class WaveGrowth : public SpecialWaveTest, public ::testing::WithParamInterface<GrowthCase> {};

// Every wave lasts maxRadius / growSpeed = 0.5 s (25 steps), whatever its charge.
TEST_P(WaveGrowth, ReachesItsFinalRadiusAfterMaxRadiusOverGrowSpeed) {
    const GrowthCase& c = GetParam();
    int done = 0;
    wave().onDone.AddListener([&] { ++done; });
    handler().Attack(c.ratio, 1.f, &attackDef);
    Tick(12);
    // The radius grows linearly from zero, so a wave with final radius 4 stands at 4 * 12 / 25 =
    // 1.92 after twelve steps. The speed therefore depends on the charge, and only the full wave
    // really grows at growSpeed.
    EXPECT_NEAR(wave().currentAttackRadius(), c.finalRadius * 12.f / 25.f, 1e-4f);
    Tick(12);
    // After 24 steps the wave must still run; the single step that follows is the 25th and has to
    // end it, so the duration is pinned to one step.
    EXPECT_TRUE(wave().Attacking());
    Tick();
    EXPECT_FALSE(wave().Attacking());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(wave().currentAttackRadius(), c.finalRadius);
    // GetRadius clamps the ratio to 0..1 before blending from minRadius to maxRadius: 0.5 gives 2
    // + 0.5 * 4 = 4, while 3 gives 6 and -1 gives 2.
    EXPECT_FLOAT_EQ(wave().GetRadius(c.ratio), c.finalRadius);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveGrowth,
                         ::testing::Values(GrowthCase{"Empty", 0.f, 2.f}, GrowthCase{"Half", 0.5f, 4.f},
                                           GrowthCase{"Full", 1.f, 6.f},
                                           GrowthCase{"AboveFullIsFull", 3.f, 6.f},
                                           GrowthCase{"BelowEmptyIsEmpty", -1.f, 2.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpecialWaveTest, TheReleaseEffectIsSizedToTheWaveAtEveryUseOfItsPooledCopy) {
    engine::GameObject fxTemplate("Ring");
    attackDef.fx = fxTemplate.AddComponent<Pelk::Toolkit::FX>();
    // The PooledObject on the template's root is what gets released back to the pool at the end of
    // each pass below.
    fxTemplate.AddComponent<Pelk::Toolkit::Pooling::PooledObject>();
    auto* particles = fxTemplate.AddChild(std::make_unique<engine::GameObject>("Front"))
                          ->AddComponent<engine::ParticleSystem>();
    particles->startSize = {10.f, 12.f};
    // The ratios go up and then down on purpose. Sizes are 4/6, 1 and 2/6 of the template's, so
    // scaling a reused copy from its last size instead of the template's would show: the second
    // pass would give 10 * 4/6 = 6.67 rather than 10.
    for (const float ratio : {0.5f, 1.f, 0.f}) {
        Release(ratio);
        std::vector<engine::ParticleSystem*> played;
        level->GetComponentsInChildren(played);
        ASSERT_EQ(played.size(), 1u) << "one pooled copy, under the character's container";
        const float size = wave().GetRadius(ratio) / 6.f;
        EXPECT_FLOAT_EQ(wave().currentAttackFxRatio(), size);
        EXPECT_FLOAT_EQ(played[0]->startSize.x, 10.f * size);
        EXPECT_FLOAT_EQ(played[0]->startSize.y, 12.f * size);
        // The particle system sits on the child, so its parent is the pooled root. Releasing it
        // lets the next wave take the same copy, which the count of one above relies on.
        PoolsManager::ReleaseObject(played[0]->transform()->parent()->gameObject());
        Tick();
    }
}

// ---- what the front reaches ----

struct DamageCase {
    const char* name;
    float value;
    float damagesMult;
    float ratio;
    std::int32_t dealt;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class WaveDamages : public SpecialWaveTest, public ::testing::WithParamInterface<DamageCase> {};

// The damage is value * ratio * damagesMult, cut to an integer and then raised to at least 1. 10 *
// 0.3 * 2.5 = 7.5 deals 7, 10 * 0.05 = 0.5 is cut to 0 and deals 1, and a value of -5 also ends at
// 1 instead of healing.
TEST_P(WaveDamages, TruncatedTowardZeroAndAtLeastOne) {
    const DamageCase& c = GetParam();
    attackDef.hitActions = {Action(Type::SA_HIT_DAMAGES, c.value)};
    // At 1.5 the enemy is inside even the smallest final radius of 2, so the cases with an empty
    // gauge reach it too. The large hit points let it survive the 2500 of the strongest case.
    AI* enemy = AddEnemy({1.5f, 0.f, 0.f}, 100000);
    Tick();
    Release(c.ratio, c.damagesMult);
    EXPECT_EQ(HpLost(*enemy, 100000), c.dealt);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveDamages,
                         ::testing::Values(DamageCase{"LowChargeRaisedToOne", 10.f, 1.f, 0.05f, 1},
                                           DamageCase{"Truncated", 10.f, 2.5f, 0.3f, 7},
                                           DamageCase{"FullCharge", 10.f, 1.f, 1.f, 10},
                                           DamageCase{"EmptyGaugeStillHits", 10.f, 1.f, 0.f, 1},
                                           DamageCase{"NegativeValueStillOne", -5.f, 1.f, 1.f, 1},
                                           DamageCase{"RespawnMultiplier", 10.f, 1000.f, 0.25f, 2500}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpecialWaveTest, ActsOnWhatTheFrontCrossesOncePerWave) {
    attackDef.hitActions = {Action(Type::SA_HIT_DAMAGES, 1.f)};
    AI* ahead = AddEnemy({0.f, 0.f, 3.5f}, 100);
    AI* behind = AddEnemy({0.f, 0.f, 5.f});
    // This one stands beyond maxRadius 6, out of reach even for a full wave.
    AI* outside = AddEnemy({7.5f, 0.f, 0.f});
    AI* otherLayer = AddEnemy({1.f, 0.f, 0.f});
    // Near enough to be hit, so only the layer can spare it.
    otherLayer->gameObject()->layer = 0;
    Tick();
    handler().Attack(1.f, 1.f, &attackDef);
    // Thirteen steps bring the front to 6 * 13 / 25 = 3.12, still short of the enemy at 3.5 and
    // well past the spot where the other one is about to be put.
    Tick(13);  // the front is past 3
    // `behind` walks in behind the front: already inside it when the query first sees it.
    behind->transform()->SetPosition({0.f, 0.f, 1.f});
    // The wave finds its targets by a physics query, so a moved transform has to be handed to
    // physics before the next step or the query would use the old position.
    engine::Physics::SyncTransforms();
    // `ahead` keeps just ahead of the front, which finds it again at every step.
    for (int i = 0; i < 10; ++i) {
        // The front advances 0.24 a step, less than the 0.3 lead, so the enemy's centre is never
        // overtaken although its collider is met again and again. That makes a missing
        // once-per-wave record show as extra damage.
        ahead->transform()->SetPosition({0.f, 0.f, wave().currentAttackRadius() + 0.3f});
        engine::Physics::SyncTransforms();
        Tick();
    }
    Release(1.f);  // a second wave reaches the same colliders again
    // The first wave has run 23 of its 25 steps when the second is released, so a new wave must
    // forget whom the last one hit even if that one had not finished. The enemy was last put at
    // 5.28 + 0.3 = 5.58, within the second wave's 6.
    EXPECT_EQ(HpLost(*ahead, 100), 2) << "once per wave";
    EXPECT_EQ(HpLost(*behind), 1) << "only by the second wave";
    EXPECT_EQ(HpLost(*outside), 0);
    EXPECT_EQ(HpLost(*otherLayer), 0);
}

TEST_F(SpecialWaveTest, AnActionActsOnlyWithinItsMaxRadiusRatio) {
    // Final radius 4: an action with ratio 0.5 reaches colliders met before the front passes 2.
    attackDef.hitActions = {Action(Type::SA_HIT_DAMAGES, 2.f, 0.f, 0.5f), Action(Type::SA_HIT_DAMAGES, 2.f)};
    // At 1.5 this enemy is met before the front passes 2, so both actions act on it, each for 2 *
    // 0.5 = 1. The one at 3 is met later and gets only the second action's 1.
    AI* inner = AddEnemy({1.5f, 0.f, 0.f});
    AI* outer = AddEnemy({0.f, 0.f, 3.f});
    Tick();
    Release(0.5f);
    EXPECT_EQ(HpLost(*inner), 2);
    EXPECT_EQ(HpLost(*outer), 1);
}

TEST_F(SpecialWaveTest, PushBackIsAnImpulseAwayFromTheCentre) {
    attackDef.hitActions = {Action(Type::SA_HIT_PUSH_BACK, 4.f)};
    // The offset (3, 4) has length 5, which gives the direction (0.6, 0.8). An impulse of 4 on
    // mass 2 is a speed of 2, hence 1.2 along x and 1.6 along z.
    AI* enemy = AddEnemy({3.f, 0.f, 4.f});
    auto* body = enemy->gameObject()->AddComponent<engine::Rigidbody>();
    body->mass = 2.f;
    enemy->body = body;
    Tick();
    handler().Attack(1.f, 1.f, &attackDef);
    // The front is at 6 * 21 / 25 = 5.04 after these steps.
    Tick(21);  // the front passes 5
    EXPECT_NEAR(body->velocity().x, 0.6f * 2.f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.8f * 2.f, 1e-3f);
}

// A chasing enemy takes back the velocity it wants at every physics step; a stun after the push holds
// its steering, so the push carries it away for the stun's time.
TEST_F(SpecialWaveTest, APushFollowedByAStunCarriesAChasingEnemyAway) {
    attackDef.hitActions = {Action(Type::SA_HIT_PUSH_BACK, 10.f), Action(Type::SA_HIT_STUN, 0.3f)};
    AI* enemy = AddEnemy({0.f, 0.f, 5.f}, 100000);
    enemy->body = enemy->gameObject()->AddComponent<engine::Rigidbody>();
    enemy->maxSpeed = 2.f;
    // With 100 * 0.02 = 2 the enemy regains its full speed in a single physics step, so a push
    // without a stun would be wiped out at once.
    enemy->acceleration = 100.f;
    // The limit is a squared distance: 1e6 stands for 1000 units, so the enemy stays active
    // wherever the push takes it.
    enemy->aiActivationSqrDist = 1e6f;
    enemy->CanMove = true;
    enemy->Setup();
    enemy->SetTarget(player);
    // Half a second at speed 2 covers up to 1 unit, enough to bring the enemy from 5 below 4.5.
    Tick(25);
    ASSERT_LT(enemy->transform()->position().z, 4.5f) << "chasing";
    const float start = enemy->transform()->position().z;
    Release(1.f);
    // The front passes 4.5 by step 19 of the wave's 25, so at least 6 + 10 steps, or 0.32 s,
    // follow the hit. The stun of 0.3 s is over by then, which is why CanMove is expected to be
    // true again.
    Tick(10);
    EXPECT_GT(enemy->transform()->position().z, start + 1.5f);
    EXPECT_TRUE(enemy->CanMove);
    const float pushed = enemy->transform()->position().z;
    Tick(25);
    EXPECT_LT(enemy->transform()->position().z, pushed) << "chasing again";
}

TEST_F(SpecialWaveTest, EndSpawnsRingTheFinalCircleEvenlySpaced) {
    engine::GameObject ring("Ring");
    SpecialAttackAction spawn = Action(Type::SA_END_SPAWN, 2.f, 0.5f);
    spawn.objectTemplate = &ring;
    attackDef.endActions = {spawn, Action(Type::SA_HIT_DAMAGES, 1.f)};
    attackDef.hitActions = {spawn};  // an end action among the hit actions does nothing
    // The wave needs something to reach, one unit from its centre. Otherwise the hit actions would
    // not run and the spawn placed among them would prove nothing.
    AddEnemy({11.f, 0.f, -5.f});
    // Away from the origin, so a ring laid around the world's centre instead of the wave's would
    // fail the distance checks.
    player->transform()->SetPosition({10.f, 0.f, -5.f});
    Tick();
    Release(0.5f);

    // Circumference 8 pi = 25.1, spacing 2: 12 objects, under the character's container.
    std::vector<engine::GameObject*> spawned;
    for (std::size_t i = 0; i < level->childCount(); ++i) {
        // Copies are told from the container's other children by the template's name at the start
        // of theirs.
        if (level->GetChild(i)->name.starts_with("Ring")) spawned.push_back(level->GetChild(i));
    }
    // 25.1 / 2 = 12.57 is cut to 12 objects, which then share the full circle evenly, so the real
    // spacing is slightly wider than the 2 asked for.
    ASSERT_EQ(spawned.size(), 12u);
    std::vector<float> angles;
    for (engine::GameObject* s : spawned) {
        const Vector3 d = s->transform().position() - Vector3{10.f, 0.f, -5.f};
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 4.f, 1e-4f);
        angles.push_back(std::atan2(d.z, d.x));
        EXPECT_NE(s->GetComponent<Pelk::Toolkit::DelayedDestroy>(), nullptr)
            << "value2 0.5: gone after 0.5 s";
    }
    // Sorting makes neighbours on the circle neighbours in the list. Eleven gaps are compared; the
    // twelfth, across the jump of atan2 from pi to -pi, follows because the gaps add up to a full
    // turn.
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 2.f * engine::Mathf::PI / 12.f, 1e-3f);
    // 26 steps are 0.52 s, just past the lifetime of 0.5 s.
    Tick(26);
    for (std::size_t i = 0; i < level->childCount(); ++i)
        EXPECT_FALSE(level->GetChild(i)->name.starts_with("Ring"));
}

TEST_F(SpecialWaveTest, EndSpawnsThatLiveAWhileAreSetUpWithTheWave) {
    engine::GameObject mine("Mine");
    auto* temporary = mine.AddComponent<SpecialAttackSpawned>();
    // The object first lives for the action's value2 of 1 s, then spends this time being
    // destroyed, so it disappears about 1.2 s after the wave's end.
    temporary->destroyingDuration = 0.2f;
    SpecialAttackAction spawn = Action(Type::SA_END_SPAWN, 10.f, 1.f);
    spawn.objectTemplate = &mine;
    attackDef.endActions = {spawn};
    Release(0.f);  // circumference 4 pi: one object

    SpecialAttackSpawned* dropped = nullptr;
    for (std::size_t i = 0; i < level->childCount(); ++i) {
        if (auto* s = level->GetChild(i)->GetComponent<SpecialAttackSpawned>()) dropped = s;
    }
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->launcher(), wave().gameObject());
    // The Ref turns false when its object is destroyed, so it can still be asked at the end of the
    // test, when the raw pointer no longer may be used.
    const engine::Ref<engine::GameObject> object = dropped->gameObject();
    int destroying = 0;
    dropped->OnDestroying.AddListener([&] { ++destroying; });
    // Counted from the end of the wave: 49 steps are 0.98 s, before the lifetime ends; two more
    // make 1.02 s, with the event fired and the object still there; ten more make 1.22 s, past the
    // destroying time.
    Tick(49);
    EXPECT_EQ(destroying, 0);
    Tick(2);
    EXPECT_EQ(destroying, 1);
    EXPECT_TRUE(object);
    Tick(10);
    EXPECT_EQ(destroying, 1);
    EXPECT_FALSE(object);
}

TEST_F(SpecialWaveTest, SpawnAttachesToTheReachedEnemyForAWhile) {
    engine::GameObject ice("Ice");
    // The template's local position becomes the offset from the enemy, so the copy hangs 0.5 above
    // it.
    ice.transform().SetLocalPosition({0.f, 0.5f, 0.f});
    SpecialAttackAction spawn = Action(Type::SA_HIT_SPAWN, 0.3f);
    spawn.objectTemplate = &ice;
    attackDef.hitActions = {spawn};
    AI* enemy = AddEnemy({1.5f, 0.f, 0.f});
    Tick();
    // The front grows 0.08 a step here and touches the enemy at about 1.0, near step 13. The wave
    // ends some 12 steps or 0.24 s later, inside the spawn's 0.3 s, so the copy is still attached
    // when it is checked.
    Release(0.f);
    ASSERT_EQ(enemy->gameObject()->childCount(), 1u);
    const engine::Ref<engine::GameObject> attached = enemy->gameObject()->GetChild(0);
    EXPECT_NEAR(attached->transform().position().y, 0.5f, 1e-5f);
    Tick(15);
    EXPECT_FALSE(attached);
}

// ---- freezes and slow-downs ----

TEST_F(SpecialWaveTest, OverlappingFreezesReleaseTheEnemyWithTheFirstToEnd) {
    AI* enemy = AddEnemy({0.f, 0.f, 5.f});
    auto* body = enemy->gameObject()->AddComponent<engine::Rigidbody>();
    enemy->body = body;
    auto* zone = enemy->gameObject()->AddComponent<DeathZone>();
    enemy->CanMove = true;
    enemy->rotationSpeed = 300.f;
    // The arguments are the seconds, whether the enemy is blocked as well as stopped, and the
    // damage dealt when the freeze ends.
    enemy->gameObject()->AddComponent<FreezeAI>()->FreezeNow(3.f, true, 4);
    enemy->gameObject()->AddComponent<FreezeAI>()->FreezeNow(1.f, true, 0);
    EXPECT_FALSE(enemy->CanMove);
    EXPECT_TRUE(enemy->Blocked);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(enemy->rotationSpeed, 0.f);
    EXPECT_FALSE(zone->enabled());
    Tick(49);
    EXPECT_FALSE(enemy->CanMove);
    // 51 steps are 1.02 s, so the short freeze has ended while the long one still has two seconds
    // to go. The enemy is released all the same: freezes are not counted against each other.
    Tick(2);
    EXPECT_TRUE(enemy->CanMove) << "moving again after 1 s";
    EXPECT_FALSE(enemy->Blocked);
    // The speed is compared with the enemy's own initRotationSpeed, not with the 300 set above.
    EXPECT_EQ(enemy->rotationSpeed, enemy->initRotationSpeed);
    EXPECT_TRUE(zone->enabled());
    EXPECT_EQ(HpLost(*enemy), 0);
    // 151 steps in all, or 3.02 s. The long freeze no longer holds the enemy but keeps its own
    // time, so its end damage still arrives.
    Tick(100);
    EXPECT_EQ(HpLost(*enemy), 4) << "the 3 s freeze deals its end damage";
    std::vector<FreezeAI*> left;
    enemy->gameObject()->GetComponents(left);
    EXPECT_TRUE(left.empty());
}

TEST_F(SpecialWaveTest, StunStopsWithoutBlockingAndTheWaveFreezesWhatItReaches) {
    attackDef.hitActions = {Action(Type::SA_HIT_STUN, 0.5f, 2.f)};
    AI* enemy = AddEnemy({1.5f, 0.f, 0.f});
    enemy->CanMove = true;
    Tick();
    handler().Attack(0.f, 1.f, &attackDef);
    // 14 steps at an empty charge bring the front to 2 * 14 / 25 = 1.12, just past the point of
    // contact.
    Tick(14);  // the front reaches it at about 1.0
    EXPECT_FALSE(enemy->CanMove);
    EXPECT_FALSE(enemy->Blocked);
    EXPECT_NE(enemy->gameObject()->GetComponent<FreezeAI>(), nullptr);
    Tick(30);
    EXPECT_TRUE(enemy->CanMove);
    // The wave was released at ratio 0, yet the stun's end damage is the full 2: unlike hit damage
    // it is not scaled by the charge.
    EXPECT_EQ(HpLost(*enemy), 2);
}

TEST_F(SpecialWaveTest, FreezeAndSlowWithoutAnEnemyRemoveThemselves) {
    engine::GameObject* wall = AddWall({3.f, 0.f, 0.f});
    // The wall carries no AI, so there is nothing to hold or slow. Both components have to go
    // within a step instead of waiting out their second.
    wall->AddComponent<FreezeAI>()->FreezeNow(1.f, true, 5);
    wall->AddComponent<SlowDownAI>()->SlowNow(1.f, 0.5f);
    Tick();
    EXPECT_EQ(wall->GetComponent<FreezeAI>(), nullptr);
    EXPECT_EQ(wall->GetComponent<SlowDownAI>(), nullptr);
}

TEST_F(SpecialWaveTest, ASecondSlowReplacesTheFirstAndRestartsItsTime) {
    attackDef.hitActions = {Action(Type::SA_HIT_SLOW_DOWN, 2.f, 0.5f)};
    AI* enemy = AddEnemy({1.5f, 0.f, 0.f});
    Tick();
    Release(0.f);
    EXPECT_FLOAT_EQ(enemy->SpeedRatio, 0.5f);
    // These steps separate the two slows. The first starts near step 13 and would end near 113;
    // the second wave is released at step 50 and renews the slow near 63, to end near 163.
    Tick(25);
    attackDef.hitActions = {Action(Type::SA_HIT_SLOW_DOWN, 2.f, 0.25f)};
    Release(0.f);
    EXPECT_FLOAT_EQ(enemy->SpeedRatio, 0.25f);
    std::vector<SlowDownAI*> slows;
    enemy->gameObject()->GetComponents(slows);
    EXPECT_EQ(slows.size(), 1u);
    // This reaches step 145, between the two end times, so a first slow still counting would
    // already have restored the speed. The next 20 steps reach 165, past the second's end.
    Tick(70);  // past the first slow's end
    EXPECT_FLOAT_EQ(enemy->SpeedRatio, 0.25f);
    Tick(20);
    EXPECT_FLOAT_EQ(enemy->SpeedRatio, 1.f);
    EXPECT_EQ(enemy->gameObject()->GetComponent<SlowDownAI>(), nullptr);
}

// ---- the gauge and the aim circle ----

TEST_F(SpecialWaveTest, GaugeChargesWithTimeAndKillsHoldsDuringAWaveAndEmptiesAtRelease) {
    attackDef.pointsMax = 10.f;
    attackDef.pointsPerSec = 5.f;
    attackDef.pointsPerKillHp = 0.5f;
    handler().SetAttackDef(&attackDef);
    // At 20 the enemy is out of the wave's reach and stays alive; it is only passed to OnKill,
    // where its 4 hit points are worth 4 * 0.5 = 2 points.
    AI* killed = AddEnemy({20.f, 0.f, 0.f}, 4);
    Tick(10);
    EXPECT_EQ(handler().CurrentPoints(), 0.f) << "idle until play starts";
    handler().Go();
    Tick(10);  // 0.2 s
    EXPECT_NEAR(handler().CurrentPoints(), 1.f, 1e-4f);
    handler().OnKill(killed);
    // One point from time and two from the kill make 3 of 10.
    EXPECT_NEAR(handler().ReadyRatio(), 0.3f, 1e-4f);
    // Points are held within 0 and pointsMax, so overshooting either way loses the excess.
    handler().AddPoints(100.f);
    EXPECT_EQ(handler().ReadyRatio(), 1.f);
    handler().AddPoints(-100.f);
    EXPECT_EQ(handler().CurrentPoints(), 0.f);
    handler().AddPoints(2.f);

    float released = -1.f;
    handler().onSpecialAttack.AddListener([&](float ratio) { released = ratio; });
    // The listener gets the ratio from before the gauge is emptied: 2 of 10 points give 0.2.
    handler().TryAttack();
    EXPECT_NEAR(released, 0.2f, 1e-4f);
    EXPECT_EQ(handler().CurrentPoints(), 0.f);
    Tick(10);
    handler().OnKill(killed);
    EXPECT_EQ(handler().CurrentPoints(), 0.f) << "nothing charges while the wave runs";
    // The flag overrides the ratio alone; the gauge itself was just found empty.
    handler().ForceAtMax = true;
    EXPECT_EQ(handler().ReadyRatio(), 1.f);
}

TEST_F(SpecialWaveTest, AimCircleGrowsAtMostMaxGrowSpeedAndShrinksAtOnce) {
    engine::GameObject circle("Circle");
    attackDef.waveTemplate = &circle;
    attackDef.pointsMax = 10.f;
    // 5 units a second are 0.1 a step, the growth expected below.
    wave().maxGrowSpeed = 5.f;
    handler().SetAttackDef(&attackDef);
    engine::Transform* aim = wave().aimCircle();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->parent(), wave().waveContainer.get());
    Tick();
    EXPECT_FLOAT_EQ(aim->localScale().x, 0.1f) << "towards 2 at 5 units a second";
    // 31 steps could add 3.1, but the circle stops at 2, the radius of an empty gauge.
    Tick(30);
    EXPECT_FLOAT_EQ(aim->localScale().x, 2.f);
    // A full gauge moves the target to 6 at once; the circle follows by only 0.1 in the next step.
    handler().AddPoints(10.f);
    Tick();
    EXPECT_FLOAT_EQ(aim->localScale().x, 2.1f);
    handler().TryAttack();
    Tick();
    EXPECT_FLOAT_EQ(aim->localScale().x, 2.1f) << "unchanged while the wave runs";
    // Runs a wave to its end, so that the circle follows the gauge again. One step is enough to
    // shrink it, as only growth is limited.
    Release(0.f);
    Tick();
    EXPECT_FLOAT_EQ(aim->localScale().x, 2.f) << "the emptied gauge shrinks it at once";
    EXPECT_EQ(wave().aimCircle(), aim);
}

TEST_F(SpecialWaveTest, AfterTheRespawnWaveTheAimCircleIsTheAttackInUseAgain) {
    engine::GameObject mainCircle("MainCircle"), respawnCircle("RespawnCircle");
    // Copied after SetUp has set the layer, so the respawn attack shares it and the radii and
    // differs only in its circle.
    SpecialAttackDef respawn = attackDef;
    respawn.waveTemplate = &respawnCircle;
    attackDef.waveTemplate = &mainCircle;
    def.respawnAttack = &respawn;
    handler().SetAttackDef(&attackDef);
    Tick(30);
    // Respawning releases the respawn attack's wave and puts its circle in place of the main one
    // while that wave runs.
    player->Respawn();
    EXPECT_TRUE(wave().aimCircle()->gameObject()->name.starts_with("RespawnCircle"));
    EXPECT_FLOAT_EQ(wave().aimCircle()->localScale().x, 2.f) << "the new circle keeps the scale";
    while (wave().Attacking()) Tick();
    // The return to the main attack is checked one step after the wave has ended.
    Tick();
    EXPECT_EQ(wave().def(), &attackDef);
    EXPECT_TRUE(wave().aimCircle()->gameObject()->name.starts_with("MainCircle"));
    // Two exchanges have taken place, and a circle left behind by either would raise this count.
    EXPECT_EQ(wave().waveContainer->gameObject()->childCount(), 1u);
}

}  // namespace
