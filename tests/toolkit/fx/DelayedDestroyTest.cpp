/*
 * Checks what becomes of an object when its countdown component runs out: a pooled copy is
 * deactivated and returned to its pool, while a copy without a pool is destroyed. Time moves in
 * 0.04 s ticks, so each expiry falls between two known ticks.
 */
#include "toolkit/fx/DelayedDestroy.h"

#include <gtest/gtest.h>

#include "tests/toolkit/pooling/PoolsFixture.h"

namespace {

using namespace pools_test;
using Pelk::Toolkit::DelayedDestroy;

class DelayedDestroyTest : public PoolsFixture {};

TEST_F(DelayedDestroyTest, APooledCopyGoesBackAfterTheDelayAtEveryUse) {
    MakeManager();
    // Set on the template, so copies made from it start with this delay. Two ticks give 0.08 s and
    // the copy stays; the third gives 0.12 s and it goes back.
    bullet->AddComponent<DelayedDestroy>()->delay = 0.1f;
    PooledObject* copy = Get(*bullet);
    for (int use = 0; use < 2; ++use) {
        world.Tick(0.04f);
        world.Tick(0.04f);
        EXPECT_TRUE(copy->gameObject()->activeSelf()) << "use " << use;
        world.Tick(0.04f);
        EXPECT_FALSE(copy->gameObject()->activeSelf()) << "use " << use;
        EXPECT_FALSE(copy->Used());
        // This request also prepares the next round of the loop, which needs the copy active
        // again.
        EXPECT_EQ(Get(*bullet), copy) << "handed out again with a fresh countdown";
    }
}

TEST_F(DelayedDestroyTest, ADelayGivenAfterAddingAtRunTimeCountsFromTheAddition) {
    MakeManager();
    PooledObject* copy = Get(*bullet);
    // Ages the copy before the timer exists. Counted from the hand-out, the time would be 0.12 s
    // at the first check below and the copy would already be gone.
    world.Tick(0.04f);
    auto* timer = copy->gameObject()->AddComponent<DelayedDestroy>();
    timer->delay = 0.1f;
    world.Tick(0.04f);
    world.Tick(0.04f);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    world.Tick(0.04f);
    EXPECT_FALSE(copy->gameObject()->activeSelf()) << "0.1 s after the addition, not 1 s (the default)";
}

TEST_F(DelayedDestroyTest, AnObjectLeftUnderAPooledCopyGoesWhenTheCopyIsHandedOutAgain) {
    MakeManager();
    PooledObject* copy = Get(*bullet);
    engine::GameObject* ice = world.CreateGameObject("Ice", copy->transform());
    ice->AddComponent<DelayedDestroy>()->delay = 10.f;
    // The Ref turns false once the object is destroyed, so it can be tested after that, unlike the
    // raw pointer.
    const engine::Ref<engine::GameObject> left = ice;
    world.Tick(0.04f);
    PoolsManager::ReleaseObject(copy->gameObject());
    world.Tick(0.04f);
    EXPECT_TRUE(left) << "parked with the copy";
    ASSERT_EQ(Get(*bullet), copy);
    // The leftover is switched off at once but destroyed by the next tick. Its own 10 s delay is
    // far from over, so the hand-out is what removes it.
    EXPECT_FALSE(left->activeSelf());
    world.Tick(0.04f);
    EXPECT_FALSE(left);
}

TEST_F(DelayedDestroyTest, ACopyOutsideAnyPoolIsDestroyed) {
    auto plain = MakeTemplate("Spark", false);
    plain->AddComponent<DelayedDestroy>()->delay = 0.05f;
    const engine::Ref<engine::GameObject> copy = PoolsManager::InstantiateTemplate(
        plain.get(), &level->transform(), engine::Vec3::zero, kZeroRotation, true);
    world.Tick(0.04f);
    EXPECT_TRUE(copy);
    world.Tick(0.04f);
    EXPECT_FALSE(copy);
}

}  // namespace
