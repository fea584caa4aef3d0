// Charging enemies: cooldown counted only near the player, the danger bar against a wall, freezing.
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/AICharge.h"
#include "game/enemies/FreezeAI.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

// Sets up one charging enemy facing a player along z. The tests follow it through its cycle of
// cooldown, wind-up and dash by stepping frames and reading its public state.
class AIChargeTest : public EnemyScene {
public:
    /// A charger standing at the origin (one hit point: scale 1); the character stands `playerZ` ahead.
    AICharge* MakeCharger(float playerZ, float initCooldown) {
        engine::GameObject* templ = EnemyTemplate("Charger", 1);
        auto* charge = templ->AddComponent<AICharge>();
        charge->initCooldown = initCooldown;
        charge->chargeDelay = 0.5f;
        charge->chargeDuration = 0.4f;
        charge->maxDistance = 30.f;
        charge->strengthCharge = 10.f;
        charge->raycastToUpdateDangerZone = true;
        charge->windUpMaterial = &windUp;
        charge->chargeMaterial = &dash;
        charge->ai = templ->GetComponent<AI>();
        charge->visualHP = templ->GetComponent<AIVisualHP>();
        charge->freezeHolder = templ;
        engine::GameObject* bar = templ->AddChild(std::make_unique<engine::GameObject>("Danger"));
        bar->transform().SetLocalScale({0.5f, 0.1f, 1.f});
        charge->chargeWindupVisual = &bar->transform();
        // With no walking speed the enemy moves only by dashing, so the distances in the tests
        // stay known.
        templ->GetComponent<AI>()->maxSpeed = 0.f;
        player = MakePlayer({0.f, 0.f, playerZ});
        AI* ai = Spawn(templ, {0.f, 0.f, 0.f});
        LetLoose(player);
        // Returns the component of the spawned enemy, not the template's, so later changes by a
        // test affect this enemy alone.
        return ai->GetComponent<AICharge>();
    }

    /// Ticks until the wind-up starts (at most `frames`); false if it did not.
    bool TickUntilWindUp(AICharge& charge, int frames) {
        // The flag covers both the wind-up and the dash. It is tested before each tick, so an
        // enemy already charging uses up no frame.
        for (int i = 0; i < frames && !charge.inCharge; ++i) Tick();
        return charge.inCharge;
    }

    engine::Material windUp, dash;
    Player* player = nullptr;
};

TEST_F(AIChargeTest, CooldownRunsOnlyNearThePlayerAndRestartsFullAfterEachDash) {
    AICharge* charge = MakeCharger(50.f, 2.f);
    // The first cooldown may lie anywhere between 0.1 and the configured 2 s, so the test reads it
    // and measures against that value.
    const float initial = charge->cooldown;
    EXPECT_GE(initial, 0.1f);
    EXPECT_LE(initial, 2.f);
    // Five seconds is longer than the longest possible cooldown, so the unchanged value shows that
    // it was not counting at all.
    Tick(250);  // 5 s out of reach
    EXPECT_FALSE(charge->inCharge);
    EXPECT_EQ(charge->cooldown, initial);

    player->transform()->SetPosition({0.f, 0.f, 6.f});
    Tick();
    ASSERT_TRUE(charge->ai->activated);
    const float activatedAt = engine::Time::time();
    ASSERT_TRUE(TickUntilWindUp(*charge, 200));
    // Activation and wind-up are only seen at frame ends, hence the tolerance of one frame.
    EXPECT_NEAR(engine::Time::time() - activatedAt, initial, kDt + 1e-4f);

    // Wind-up then dash, then a full cooldown; half of it spent near the player, 3 s away, the rest near.
    while (charge->inCharge) Tick();
    EXPECT_NEAR(charge->cooldown, 2.f, kDt + 1e-4f);
    // 50 frames take 1 s off the 2 s cooldown; the 150 frames far away take nothing, so 1 s is
    // left.
    Tick(50);
    player->transform()->SetPosition({0.f, 0.f, 200.f});
    Tick(150);
    EXPECT_FALSE(charge->inCharge);
    EXPECT_NEAR(charge->cooldown, 1.f, kDt);
    // The dash has moved the enemy along z, so the player is placed 6 units ahead of where it now
    // stands.
    player->transform()->SetPosition({0.f, 0.f, charge->transform()->position().z + 6.f});
    Tick();
    const float backAt = engine::Time::time();
    ASSERT_TRUE(TickUntilWindUp(*charge, 100));
    EXPECT_NEAR(engine::Time::time() - backAt, 1.f, 2.f * kDt);
}

TEST_F(AIChargeTest, DangerBarStopsAtAWallButTheDashEndsByTime) {
    AICharge* charge = MakeCharger(9.9f, 0.15f);
    // Long enough for the dash to reach the wall with time to spare, so the test can tell stopping
    // at the wall from ending by time.
    charge->chargeDuration = 1.f;
    Wall({0.f, 0.f, 8.5f}, 6.f, 1.f);  // its face 8 units ahead
    ASSERT_TRUE(TickUntilWindUp(*charge, 20));
    engine::Transform* bar = charge->chargeWindupVisual.get();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    // The ray shortens the bar from the maximum of 30 to the 8 units up to the wall. Its centre
    // sits halfway, at 4, so the bar starts at the enemy; its width stays as it was.
    EXPECT_NEAR(bar->localScale().z, 8.f, 1e-3f);
    EXPECT_NEAR(bar->localPosition().z, 4.f, 1e-3f);
    EXPECT_EQ(bar->localScale().x, 0.5f);
    EXPECT_EQ(charge->ai->renderer->sharedMaterial(), &windUp);

    // The body is kinematic during the wind-up and released for the dash, so this loop counts
    // wind-up frames: 0.5 s at 0.02 s is 25, of which one has already passed.
    int windUpFrames = 0;
    while (charge->ai->body->isKinematic) {
        Tick();
        ++windUpFrames;
    }
    EXPECT_NEAR(windUpFrames, 24, 1);  // chargeDelay 0.5 s, counted from the end of the first frame
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(charge->ai->renderer->sharedMaterial(), &dash);
    const float dashFrom = engine::Time::time();
    while (charge->inCharge) Tick();
    EXPECT_NEAR(engine::Time::time() - dashFrom, 1.f, 2.f * kDt)
        << "pressed against the wall until its time ran out";
    // The centre comes to rest about half a unit short of the wall's face at 8.
    EXPECT_NEAR(charge->transform()->position().z, 7.5f, 0.25f);
    EXPECT_TRUE(charge->ai->CanMove);
    EXPECT_NE(charge->ai->renderer->sharedMaterial(), &dash);

    // Without the ray the bar shows the full maximum distance, even with the wall right in front.
    charge->raycastToUpdateDangerZone = false;
    charge->UpdateDistanceCharge();
    EXPECT_FLOAT_EQ(bar->localScale().z, 30.f);
}

TEST_F(AIChargeTest, FreezeDuringWindUpCancelsTheDashAndHoldsTheEnemyUntilItEnds) {
    AICharge* charge = MakeCharger(6.f, 0.15f);
    // This enemy can walk, so standing still shows that the freeze holds it, and moving later
    // shows that it was let go.
    charge->ai->maxSpeed = 2.f;
    ASSERT_TRUE(TickUntilWindUp(*charge, 20));
    // Five frames are 0.1 s into a wind-up of 0.5 s, so the freeze lands before the dash begins.
    Tick(5);
    charge->freezeHolder->AddComponent<FreezeAI>()->FreezeNow(1.f, true, 0);
    Tick();
    EXPECT_FALSE(charge->inCharge);
    EXPECT_FALSE(charge->chargeWindupVisual->gameObject()->activeSelf());
    const engine::Vector3 held = charge->transform()->position();
    // The freeze lasts 1 s, or 50 frames. After 1 and 45 frames it still holds; the 10 frames
    // further down carry it past its end.
    Tick(45);
    EXPECT_EQ(charge->transform()->position(), held);
    EXPECT_FALSE(charge->ai->CanMove);
    EXPECT_EQ(charge->ai->renderer->sharedMaterial(),
              AIMaterialsProvider::Instance()->GetMaterial(&aiDef, 0.f))
        << "charge colours dropped";

    Tick(10);  // the freeze has ended
    EXPECT_TRUE(charge->ai->CanMove);
    // The component is gone from its holder once the time is up.
    EXPECT_EQ(charge->freezeHolder->GetComponent<FreezeAI>(), nullptr);
    Tick(10);
    // Ten frames at up to 2 units per second cover at most 0.4, so 0.1 leaves room for getting up
    // to speed.
    EXPECT_GT(charge->transform()->position().z, held.z + 0.1f);
}

}  // namespace
}  // namespace enemy_test
