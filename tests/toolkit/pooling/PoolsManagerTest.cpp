/*
 * Exercises the pool manager through its static entry points: requests by template, releases by
 * object or component, and the bulk clear, save and delayed release. The tests share the fixture's
 * world, bullet template, level parent, container, journal and log. A manager has to exist before
 * a request is pooled, since without one the same call gives a plain copy. Destruction is checked
 * after a world tick, through references that turn false once their object is gone. The last test
 * reaches the same prewarming through authored content instead of the fixture.
 */
#include "toolkit/pooling/PoolsManager.h"

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/toolkit/pooling/PoolsFixture.h"
#include "toolkit/ToolkitTypes.h"

namespace pools_test {

// An empty component that lets a test request a copy by a type other than PooledObject and get the
// copy's own component of that type back.
class Marker final : public engine::Component {};

}  // namespace pools_test

namespace {

using namespace pools_test;
using testing_support::Recorder;

using PoolsManagerTest = PoolsFixture;

TEST_F(PoolsManagerTest, FirstRequestsMakeThePoolAndNumberItsCopies) {
    PoolsManager* manager = MakeManager();
    bullet->AddComponent<Marker>();
    const engine::Quaternion turn = engine::Quat::Euler(0.f, 90.f, 0.f);

    // Asking by component hands back the matching component of the copy, not of the template. No
    // preload was given, so this request also creates the pool.
    Marker* first = PoolsManager::InstantiateTemplate(bullet->GetComponent<Marker>(), &level->transform(),
                                                      {1.f, 2.f, 3.f}, turn, true);
    PooledObject* second = Get(*bullet);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::GameObject* a = first->gameObject();
    EXPECT_EQ(a->name, "Bullet_0");
    EXPECT_EQ(second->GetName(), "Bullet_1");
    EXPECT_EQ(a->parent(), level);
    EXPECT_EQ(a->transform().localPosition(), engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(a->transform().localRotation(), turn);
    EXPECT_EQ(second->transform()->localRotation(), engine::Quat::identity);  // zero rotation means none
    EXPECT_TRUE(a->activeSelf());
    // The pool id is the template's instance id. It is what leads a copy back to its pool on
    // release, while -1 marks an object that belongs to none.
    EXPECT_EQ(a->GetComponent<PooledObject>()->PoolId(), bullet->GetInstanceID());
    EXPECT_TRUE(second->Used());
    EXPECT_EQ(bullet->GetComponent<PooledObject>()->PoolId(), -1);  // the template stays outside

    // The total counts copies made, whether out or parked, and also supplies the next number:
    // after Bullet_0 and Bullet_1 it stands at 2.
    const PoolsManager::Pool& pool = PoolOf(*manager, *bullet);
    EXPECT_EQ(pool.totalObjectsCount, 2);
    EXPECT_EQ(pool.usedObjets.size(), 2u);
    EXPECT_TRUE(pool.freeObjects.empty());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PoolsManagerTest, PrewarmedCopiesAreParkedAndReusedOldestReleaseFirst) {
    // The recorder has to be on the template before the manager is made, because prewarming copies
    // the template there and then. Added later, it would be missing from the parked copies.
    bullet->AddComponent<Recorder>();
    PoolsManager* manager = MakeManager({Preload(*bullet, 3)});

    ASSERT_EQ(container->childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::GameObject* parked = container->GetChild(i);
        EXPECT_EQ(parked->name, "Bullet_" + std::to_string(i));
        EXPECT_FALSE(parked->activeSelf());
        EXPECT_FALSE(parked->GetComponent<PooledObject>()->Used());
    }
    EXPECT_TRUE(journal.empty());  // parked copies have not woken

    // The object count is taken after prewarming, so an unchanged count after three requests
    // proves that they took parked copies and created nothing.
    const std::size_t objects = world.objectCount();
    PooledObject* a = Get(*bullet);
    PooledObject* b = Get(*bullet);
    PooledObject* c = Get(*bullet);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(a->GetName(), "Bullet_0");
    EXPECT_EQ(c->GetName(), "Bullet_2");
    EXPECT_EQ(a->gameObject()->parent(), level);

    // The release order b, c, a is chosen to tell the policies apart. Reuse by latest release or
    // by lowest number would both hand out a first; oldest release first gives b, c, a.
    PoolsManager::ReleasePooledObject(b);
    PoolsManager::ReleaseObject(c->gameObject());
    PoolsManager::ReleaseObject(a->gameObject());
    EXPECT_EQ(b->gameObject()->parent(), container);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(Get(*bullet), b);
    EXPECT_EQ(Get(*bullet), c);
    EXPECT_EQ(Get(*bullet), a);
    EXPECT_EQ(Get(*bullet)->GetName(), "Bullet_3");  // the pool grows once it runs dry
    EXPECT_EQ(PoolOf(*manager, *bullet).totalObjectsCount, 4);
}

// One mix of template state, requested state and prewarming, with the wake-up calls the journal
// should hold after a single request.
struct ActiveCase {
    const char* name;
    bool templateActive;
    bool startActive;
    bool prewarmed;
    Journal expected;
    friend void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }
};

class ActiveFlagTest : public PoolsFixture, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveFlagTest, CopyStartsInTheRequestedStateAndTheTemplateKeepsItsOwn) {
    const ActiveCase& p = GetParam();
    bullet->AddComponent<Recorder>();
    // The template's state is set before the manager exists, so that a prewarmed copy is made from
    // a template already in that state.
    bullet->SetActive(p.templateActive);
    MakeManager(p.prewarmed ? std::vector{Preload(*bullet, 1)}
                            : std::vector<PoolsManager::PreloadTemplate>{});

    PooledObject* copy = Get(*bullet, p.startActive);
    EXPECT_EQ(copy->gameObject()->activeSelf(), p.startActive);
    // The requested state must land on the copy alone. A template left switched on or off by the
    // request would change what later plain copies of it start as.
    EXPECT_EQ(bullet->activeSelf(), p.templateActive);
    // An inactive copy leaves the journal empty, since Awake waits for the first activation. This
    // also catches a copy that is switched on for a moment and then off again.
    EXPECT_EQ(journal, p.expected);
}

// A new copy wakes inside the copy, before the pool names it; a parked one wakes when handed out.
const Journal kNewWoke{"Bullet:Awake", "Bullet:OnEnable"};
// The name in the journal shows when the wake-up came: a parked copy was already numbered during
// prewarming, so it reports as Bullet_0 instead of Bullet.
const Journal kParkedWoke{"Bullet_0:Awake", "Bullet_0:OnEnable"};

INSTANTIATE_TEST_SUITE_P(
    Flags, ActiveFlagTest,
    ::testing::Values(ActiveCase{"ActiveTemplateInactiveCopy", true, false, false, {}},
                      ActiveCase{"InactiveTemplateActiveCopy", false, true, false, kNewWoke},
                      ActiveCase{"ActiveTemplateActiveCopy", true, true, false, kNewWoke},
                      ActiveCase{"InactiveTemplateInactiveCopy", false, false, false, {}},
                      ActiveCase{"ParkedCopyHandedOutActive", true, true, true, kParkedWoke},
                      ActiveCase{"ParkedCopyHandedOutInactive", true, false, true, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PoolsManagerTest, SecondReleaseWarnsAndDoesNotParkTwice) {
    PoolsManager* manager = MakeManager();
    PooledObject* a = Get(*bullet);
    PoolsManager::ReleaseObject(a->gameObject());
    // The first release cleared the used flag, so this one stops at the warning and adds nothing
    // to the free list.
    PoolsManager::ReleaseObject(a->gameObject());

    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Releasing a non used object"));
    EXPECT_EQ(PoolOf(*manager, *bullet).freeObjects.size(), 1u);
    EXPECT_EQ(Get(*bullet), a);
    // Had the copy been parked twice, two requests in a row would return the same object to two
    // owners. The second request must therefore give a different one.
    EXPECT_NE(Get(*bullet), a);  // handed out once only
}

TEST_F(PoolsManagerTest, ReleaseWithAnUnknownPoolWarnsAndLeavesTheObjectAlone) {
    MakeManager();
    PooledObject* a = Get(*bullet);
    // This overwrites the id the pool gave the copy but leaves it marked as used, so the release
    // gets past the used check and fails at the pool lookup.
    a->AddToPool(0);  // instance ids start at 1, so no pool has this id
    PoolsManager::ReleaseObject(a->gameObject());

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Releasing used object but no pool found"));
    // An id that matches no pool is handled differently from -1: the object is neither destroyed
    // nor parked, and stays active, in place and marked as used.
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), level);
    EXPECT_TRUE(a->Used());
}

// A way to end up with an unpooled copy. Only a pooled template without a manager warns; a plain
// template is copied silently with or without one.
struct PlainCase {
    const char* name;
    bool withManager;
    bool pooledTemplate;
    bool warns;
};

class PlainCopyTest : public PoolsFixture, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainCopyTest, CopiesPlainlyAndReleaseDestroys) {
    const PlainCase& p = GetParam();
    if (p.withManager) MakeManager();
    auto rock = MakeTemplate("Rock", p.pooledTemplate);
    // Two rounds show that the warning is repeated for each request and that a released copy is
    // not kept for the next one.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* copy = PoolsManager::InstantiateTemplate(rock.get(), &level->transform(),
                                                                     {0.f, 0.f, 5.f}, kZeroRotation, false);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name, "Rock");
        EXPECT_EQ(copy->parent(), level);
        EXPECT_EQ(copy->transform().localPosition(), engine::Vector3(0.f, 0.f, 5.f));
        EXPECT_FALSE(copy->activeSelf());
        // A copy of a pooled template still carries the component, but with id -1, and that id
        // makes the release destroy it instead of looking for a pool.
        if (auto* pooled = copy->GetComponent<PooledObject>()) {
            EXPECT_EQ(pooled->PoolId(), -1);
        }

        // The reference is taken before the release because the raw pointer must not be used once
        // the tick has removed the object. The reference can still be tested then.
        engine::Ref<engine::GameObject> ref(copy);
        PoolsManager::ReleaseObject(copy);
        world.Tick(0.02f);
        EXPECT_FALSE(ref);
    }
    // Two requests give two warnings, so the releases in between must add none.
    EXPECT_EQ(Warnings(), p.warns ? 2 : 0);  // once per request
    if (p.warns) {
        EXPECT_TRUE(log.Contains(
            engine::LogLevel::Warning,
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PlainCopyTest,
                         ::testing::Values(PlainCase{"PooledTemplateWithoutManager", false, true, true},
                                           PlainCase{"PlainTemplateWithManager", true, false, false},
                                           PlainCase{"PlainTemplateWithoutManager", false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PoolsManagerTest, ReleaseAllPooledChildrenReleasesHandedOutCopiesOnly) {
    // The container sits under the level here, so the later walk over the level also meets copies
    // that are already parked.
    engine::GameObject* parked = world.CreateGameObject("Parked", &level->transform());
    PoolsManager* manager = MakeManager({Preload(*bullet, 1)}, &parked->transform());
    PooledObject* a = Get(*bullet);
    // Inactive but handed out: the walk has to go by the used flag, since going by the active
    // state would miss this copy.
    PooledObject* b = Get(*bullet, false);
    PooledObject* nested = PoolsManager::InstantiateTemplate(
        bullet->GetComponent<PooledObject>(), a->transform(), engine::Vec3::zero, kZeroRotation, true);
    PooledObject* d = Get(*bullet);
    // Parked before the walks begin. Releasing it again would log the warning for a non used
    // object, which the zero warnings below rule out.
    PoolsManager::ReleasePooledObject(d);
    // A copy of a live copy belongs to no pool: release destroys it.
    engine::Ref<engine::GameObject> orphan(engine::Instantiate(*b->gameObject(), &level->transform()));
    EXPECT_EQ(orphan->GetComponent<PooledObject>()->PoolId(), -1);
    EXPECT_TRUE(orphan->GetComponent<PooledObject>()->Used());

    // The nested copy hangs under a, so one call has to release both, even though releasing moves
    // each of them to the container during the operation.
    PoolsManager::ReleaseAllPooledChildren(a->transform());  // the node's own copy counts
    EXPECT_FALSE(a->Used());
    EXPECT_FALSE(nested->Used());
    EXPECT_TRUE(b->Used());

    PoolsManager::ReleaseAllPooledChildren(&level->transform());  // reaches the parked copies too
    world.Tick(0.02f);
    EXPECT_FALSE(b->Used());
    EXPECT_FALSE(orphan);
    EXPECT_EQ(Warnings(), 0);
    const PoolsManager::Pool& pool = PoolOf(*manager, *bullet);
    // The four are a, b, nested and d: one prewarmed and three made on demand. The orphan is not
    // among them because it was destroyed.
    EXPECT_EQ(pool.freeObjects.size(), 4u);
    EXPECT_TRUE(pool.usedObjets.empty());
    EXPECT_EQ(parked->childCount(), 4u);
}

TEST_F(PoolsManagerTest, ClearDestroysEveryCopyQuietlyAndRestartsNumbering) {
    PoolsManager* manager = MakeManager({Preload(*bullet, 2)});
    // One copy stays out and one goes back after use, so that clearing is tested on both the used
    // and the free list.
    engine::Ref<PooledObject> out(Get(*bullet));
    engine::Ref<PooledObject> parked(Get(*bullet));
    PoolsManager::ReleaseObject(parked->gameObject());  // woke while handed out, now parked

    manager->Clear();
    world.Tick(0.02f);
    EXPECT_FALSE(out);
    EXPECT_FALSE(parked);
    EXPECT_EQ(Warnings(), 0);

    // The count goes back to zero along with the lists. If it kept its value of 2, the next copy
    // would be named Bullet_2 instead of Bullet_0.
    const PoolsManager::Pool& pool = PoolOf(*manager, *bullet);
    EXPECT_EQ(pool.totalObjectsCount, 0);
    EXPECT_TRUE(pool.freeObjects.empty());
    EXPECT_EQ(Get(*bullet)->GetName(), "Bullet_0");
}

// Runs one check against different ways for a manager to end. The parameter pairs the test name
// with a function that brings the end about.
class ManagerEndTest : public PoolsFixture,
                       public ::testing::WithParamInterface<std::pair<const char*, void (*)(PoolsManager&)>> {
};

TEST_P(ManagerEndTest, ClearsEveryPoolQuietly) {
    // One copy is prewarmed and two are requested, so the pool being torn down holds both a
    // prewarmed copy and one made on demand.
    PoolsManager* manager = MakeManager({Preload(*bullet, 1)});
    engine::Ref<PooledObject> out(Get(*bullet));
    engine::Ref<PooledObject> parked(Get(*bullet));
    PoolsManager::ReleaseObject(parked->gameObject());

    GetParam().second(*manager);
    world.Tick(0.02f);
    EXPECT_FALSE(out);
    EXPECT_FALSE(parked);
    EXPECT_EQ(Warnings(), 0);
}

// The pair type is written out because each lambda has its own type. Without captures they convert
// to the plain function pointer that the parameter needs.
INSTANTIATE_TEST_SUITE_P(Ends, ManagerEndTest,
                         ::testing::Values(
                             std::pair<const char*, void (*)(PoolsManager&)>{
                                 "Destroyed", [](PoolsManager& m) { engine::Destroy(m.gameObject()); }},
                             std::pair<const char*, void (*)(PoolsManager&)>{
                                 "ApplicationQuit",
                                 [](PoolsManager& m) { m.gameObject()->world()->SendApplicationQuit(); }}),
                         [](const auto& p) { return std::string(p.param.first); });

TEST_F(PoolsManagerTest, SavedPreloadingPrewarmsWhatEachPoolMade) {
    auto coin = MakeTemplate("Coin");
    PoolsManager* manager = MakeManager({Preload(*bullet, 1)});
    // The prewarmed copy serves the first request and two more are made, so the pool's total is 3
    // although only 1 was preloaded.
    for (int i = 0; i < 3; ++i) Get(*bullet);
    // The released coin serves the next request, so three requests make only two copies. The saved
    // count follows copies made, not requests.
    PoolsManager::ReleasePooledObject(Get(*coin));
    Get(*coin);
    Get(*coin);

    manager->SaveCurrentToPreloading();
    // The list is copied by value because its manager is destroyed below, before the list is used
    // to make a new one.
    const auto saved = manager->preloadTemplates;
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].template_.get(), bullet->GetComponent<PooledObject>());
    EXPECT_EQ(saved[0].preloadCount, 3);
    EXPECT_EQ(saved[1].template_.get(), coin->GetComponent<PooledObject>());
    EXPECT_EQ(saved[1].preloadCount, 2);

    engine::Destroy(manager->gameObject());
    world.Tick(0.02f);
    // The container must be empty at this point, or leftovers of the old manager would be counted
    // as copies prewarmed by the new one.
    ASSERT_EQ(container->childCount(), 0u);
    MakeManager(saved);
    std::map<std::string, int> parked;
    // Copies are tallied by the first four letters of their names, so Bullet_0 counts under Bull
    // and Coin_1 under Coin, whatever order the pools were filled in.
    for (std::size_t i = 0; i < container->childCount(); ++i)
        ++parked[container->GetChild(i)->name.substr(0, 4)];
    EXPECT_EQ(parked, (std::map<std::string, int>{{"Bull", 3}, {"Coin", 2}}));
}

TEST_F(PoolsManagerTest, DelayedReleaseWaitsGameTimeThenAFrame) {
    MakeManager();
    PooledObject* a = Get(*bullet);
    auto* runner = world.CreateGameObject("Runner")->AddComponent<Recorder>();
    // The coroutine runs on a separate object, since the release switches the bullet itself off.
    // With a delay of 0.4, a tick to 0.25 is too early and the next one, to 0.5, releases.
    runner->StartCoroutine(PoolsManager::DelayReleaseObject(a->gameObject(), 0.4f));

    world.Tick(0.25f);
    EXPECT_TRUE(a->Used());
    world.Tick(0.25f);
    EXPECT_FALSE(a->Used());
    EXPECT_EQ(world.routines().ActiveCount(), 1u);  // one more frame to go
    world.Tick(0.25f);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(PoolsManagerTest, DelayedReleaseOfAnObjectAlreadyGoneDoesNothing) {
    MakeManager();
    engine::GameObject* plain = world.CreateGameObject("Plain");
    auto* runner = world.CreateGameObject("Runner")->AddComponent<Recorder>();
    runner->StartCoroutine(PoolsManager::DelayReleaseObject(plain, 0.1f));
    // The object goes before the delay is over, so the routine wakes up holding a target that no
    // longer exists. It must end without a release and without a log line.
    engine::Destroy(plain);
    // Ten ticks of 0.02 make 0.2 seconds, enough for the 0.1 delay and the extra frame that
    // follows it.
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(PoolsContentTest, AuthoredManagerPrewarmsItsTemplates) {
    // The types are registered before loading because the content names its components by type
    // string. The asset store is shared by the process, so it is emptied both before and after the
    // test.
    Pelk::Toolkit::RegisterToolkitTypes();
    engine::Assets::Clear();
    engine::MemoryFileSystem fs;
    fs.files["content/templates/Shot.json"] =
        R"({"name": "Shot", "components": [{"$type": "PooledObject"}]})";
    // The container is given as a reference to another object of the scene, and the template by
    // its path below the content folder without the file ending.
    fs.files["content/scenes/Main.json"] = R"({"objects": [{"name": "Parked"}, {"name": "Pools",
        "components": [{"$type": "PoolsManager", "poolsContainer": "#Parked",
                        "preloadTemplates": [{"template": "templates/Shot", "preloadCount": 2}]}]}]})";
    ASSERT_TRUE(engine::ContentLoader::LoadAll(fs, "content").ok());

    engine::World world;
    engine::GameObject* scene = engine::LoadScene(world, "scenes/Main");
    ASSERT_NE(scene, nullptr);
    engine::GameObject* parked = scene->Find("Parked");
    // No tick has run since the load, so prewarming must be finished by the time the scene is
    // returned.
    ASSERT_EQ(parked->childCount(), 2u);
    EXPECT_EQ(parked->GetChild(1)->name, "Shot_1");
    EXPECT_EQ(PoolsManager::Instance(), scene->Find("Pools")->GetComponent<PoolsManager>());
    engine::Assets::Clear();
}

}  // namespace
