/*
 * Checks which listeners a pooled object notifies and what happens when a copy is destroyed
 * directly instead of being released to its pool. Probe components write the notifications to the
 * fixture's journal. The destruction cases share one test body: each arranges a pool and names a
 * victim, the body destroys it and requests another copy, and the pool must then hold exactly that
 * new copy.
 */
#include "toolkit/pooling/PooledObject.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "tests/toolkit/pooling/PoolsFixture.h"

namespace {

using namespace pools_test;

class PooledObjectTest : public PoolsFixture {
public:
    // Bullet with a listener on its root, on an active child and on an inactive child.
    void AddListeners() {
        // Listeners go on the template, so this has to run before the first copy is made.
        bullet->AddComponent<Probe>();
        auto tip = std::make_unique<engine::GameObject>("Tip");
        tip->AddComponent<Probe>();
        auto hidden = std::make_unique<engine::GameObject>("Hidden");
        hidden->AddComponent<Probe>();
        hidden->SetActive(false);
        bullet->AddChild(std::move(tip));
        bullet->AddChild(std::move(hidden));
    }
};

TEST_F(PooledObjectTest, ListenersOfTheActivePartHearUseAndReleaseDepthFirst) {
    AddListeners();
    MakeManager();
    PooledObject* a = Get(*bullet, true);
    EXPECT_EQ(journal, (Journal{"Bullet_0:OnReset", "Tip:OnReset"}));

    journal.clear();
    // Called on the object itself, this leaves it active, so its listeners hear the release. Going
    // through the manager deactivates the copy first.
    a->Release();
    EXPECT_FALSE(a->Used());
    a->Use();
    EXPECT_TRUE(a->Used());
    EXPECT_EQ(journal, (Journal{"Bullet_0:OnRelease", "Tip:OnRelease", "Bullet_0:OnReset", "Tip:OnReset"}));
}

TEST_F(PooledObjectTest, ParkedAndInactiveCopiesAreNotHeard) {
    AddListeners();
    MakeManager();
    PooledObject* a = Get(*bullet, true);
    journal.clear();
    PoolsManager::ReleasePooledObject(a);  // deactivated before its listeners would be told
    Get(*bullet, false);                   // handed out inactive, so nobody hears it either
    EXPECT_TRUE(journal.empty());
}

TEST_F(PooledObjectTest, CopyOfAPooledCopyStartsOutsideAnyPool) {
    MakeManager();
    PooledObject* a = Get(*bullet);
    // Releasing first makes the source's used flag false, so the true read from the copy cannot
    // have been carried over from it.
    PoolsManager::ReleasePooledObject(a);
    auto* copy = engine::Instantiate(*a)->GetComponent<PooledObject>();
    EXPECT_EQ(copy->PoolId(), -1);
    EXPECT_TRUE(copy->Used());
}

// One way of destroying a copy directly. A preload of 0 means that the copy is created on request,
// while 1 means that it waits under the container from the start.
struct DestroyCase {
    const char* name;
    int preload;
    /// Puts the pool in its starting state and returns what gets destroyed directly.
    std::function<engine::GameObject*(PooledObjectTest&)> arrange;
    bool requestInTheSameFrame;
    bool warns;
    friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
};

class DirectDestroyTest : public PooledObjectTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DirectDestroyTest, DestroyedCopyIsNeverHandedOutAgain) {
    const DestroyCase& p = GetParam();
    PoolsManager* manager = MakeManager(p.preload ? std::vector{Preload(*bullet, p.preload)}
                                                  : std::vector<PoolsManager::PreloadTemplate>{});
    engine::GameObject* victim = p.arrange(*this);
    engine::Destroy(victim);
    if (!p.requestInTheSameFrame) world.Tick(0.02f);

    // Held in a Ref so that the check after the next tick can tell whether this copy was still
    // alive.
    engine::Ref<PooledObject> next(Get(*bullet));
    ASSERT_TRUE(next);
    // The victim was Bullet_0, so the name shows that a new object was made and that the numbering
    // goes on.
    EXPECT_EQ(next->GetName(), "Bullet_1");
    // Lets destruction requested in the same frame finish. A copy that was itself marked, or still
    // under a destroyed container, would disappear here.
    world.Tick(0.02f);
    EXPECT_TRUE(next);

    const PoolsManager::Pool& pool = PoolOf(*manager, *bullet);
    EXPECT_TRUE(pool.freeObjects.empty());
    // The victim has left both lists, whether it was parked or handed out when it was destroyed.
    ASSERT_EQ(pool.usedObjets.size(), 1u);
    EXPECT_EQ(pool.usedObjets[0].get(), next.get());
    if (p.warns) {
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning,
                         "Pooled object Bullet_0destroyed whereas not ready. You should not destroy a "
                         "pooled , but use the PoolsManager"));
    }
    // Counts warnings of every kind, so the cases without one must stay silent altogether.
    EXPECT_EQ(Warnings(), p.warns ? 1 : 0);
}

// The warning is expected where the copy had been handed out at least once, even if it was parked
// again. A preloaded copy that was never woken goes without one. In the last case the victim is
// the container, and the parked copy goes with it as its child.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectDestroyTest,
    ::testing::Values(
        DestroyCase{"HandedOut", 0,
                    [](PooledObjectTest& test) { return test.Get(*test.bullet)->gameObject(); }, false, true},
        DestroyCase{"ParkedNeverWoken", 1, [](PooledObjectTest& test) { return test.container->GetChild(0); },
                    false, false},
        DestroyCase{"ParkedAfterUse", 0,
                    [](PooledObjectTest& test) {
                        PooledObject* a = test.Get(*test.bullet);
                        PoolsManager::ReleasePooledObject(a);
                        return a->gameObject();
                    },
                    false, true},
        DestroyCase{"ParkedAndRequestedInTheSameFrame", 1,
                    [](PooledObjectTest& test) { return test.container->GetChild(0); }, true, false},
        DestroyCase{"ContainerDestroyedInTheSameFrame", 1,
                    [](PooledObjectTest& test) { return test.container; }, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
