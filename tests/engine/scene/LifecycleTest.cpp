/*
 * Plays small scenes in a World and compares the hooks that ran, noted by Recorder components in a
 * Journal, with the exact order expected. Tick() notes "--" before each frame, so an entry's place
 * tells whether a hook ran at once or inside a frame. Where a test keeps a journal, it is declared
 * before the world, because the world's end calls hooks as well. Later tests change the scene from
 * within hooks, where the engine is in the middle of a walk over objects or systems, and check
 * what survives, what is destroyed and when.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"

namespace {

using testing_support::Journal;
using testing_support::JournalScope;
using testing_support::Recorder;

constexpr float kStep = 0.02f;  // one fixed step per frame

void Tick(engine::World& world, Journal& journal) {
    journal.push_back("--");
    world.Tick(kStep);
}

// `run` sets up and plays the scene; `expected` is all that it leaves in the journal, including
// hooks called before the first frame.
struct LifecycleCase {
    const char* name;
    std::function<void(engine::World&, Journal&)> run;
    Journal expected;
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsHooksInOrder) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    GetParam().run(world, journal);
    // Compared while the world is still alive, so the hooks called by its destruction do not
    // count.
    EXPECT_EQ(journal, GetParam().expected);
}

engine::GameObject* Inactive(engine::World& world, const char* name) {
    engine::GameObject* go = world.CreateGameObject(name);
    // Switched off before the Recorder is added. The other way round, Awake and OnEnable would
    // already have run inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    return go;
}

/// A detached root P with children C1 and C2, each with a Recorder.
std::unique_ptr<engine::GameObject> Family() {
    // Belongs to no world yet, so no hook runs here and a test can still set callbacks, even
    // onAwake, before it calls Adopt().
    auto p = std::make_unique<engine::GameObject>("P");
    p->AddComponent<Recorder>();
    for (const char* name : {"C1", "C2"})
        p->AddChild(std::make_unique<engine::GameObject>(name))->AddComponent<Recorder>();
    return p;
}

// Counts from 0, so 0 is C1 and 1 is C2. The child must have a Recorder, as the result is
// dereferenced unchecked.
Recorder& Child(engine::GameObject& p, std::size_t i) { return *p.GetChild(i)->GetComponent<Recorder>(); }

/// Makes a recorded object, a root when `parent` is null.
void Spawn(engine::World& w, const char* name, engine::GameObject* parent = nullptr) {
    w.CreateGameObject(name, parent ? &parent->transform() : nullptr)->AddComponent<Recorder>();
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleTest,
    ::testing::Values(LifecycleCase{"CreatedActive",
                                    [](engine::World& w, Journal& j) {
                                        // Awake and OnEnable run within AddComponent, ahead of the
                                        // first "--". Start waits for the next frame and comes
                                        // before that frame's FixedUpdate.
                                        w.CreateGameObject("A")->AddComponent<Recorder>();
                                        Tick(w, j);
                                    },
                                    {"A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update",
                                     "A:LateUpdate"}},
                      LifecycleCase{"CreatedInactiveThenActivated",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* go = Inactive(w, "A");
                                        Tick(w, j);
                                        // The first frame passes with no hook at all; Awake was
                                        // held back until this call.
                                        go->SetActive(true);
                                        Tick(w, j);
                                    },
                                    {"--", "A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate",
                                     "A:Update", "A:LateUpdate"}},
                      LifecycleCase{"ActivatedAndDeactivatedInOneFrame",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* go = Inactive(w, "A");
                                        go->SetActive(true);
                                        // Off again before a frame has run, so Start is still
                                        // owed. It comes after the second activation, while Awake
                                        // is not repeated.
                                        go->SetActive(false);
                                        Tick(w, j);
                                        go->SetActive(true);
                                        Tick(w, j);
                                    },
                                    {"A:Awake", "A:OnEnable", "A:OnDisable", "--", "A:OnEnable", "--",
                                     "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}},
                      LifecycleCase{"DestroyedDuringUpdate",
                                    [](engine::World& w, Journal& j) {
                                        auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
                                        w.CreateGameObject("B")->AddComponent<Recorder>();
                                        // Destroy() only marks the object: A still gets its
                                        // LateUpdate in this frame and is taken down after B's.
                                        // The second frame calls B alone.
                                        a->onUpdate = [&w](Recorder& r) { w.Destroy(r.gameObject()); };
                                        Tick(w, j);
                                        Tick(w, j);
                                    },
                                    {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "--", "A:Start",
                                     "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update",
                                     "A:LateUpdate", "B:LateUpdate", "A:OnDisable", "A:OnDestroy", "--",
                                     "B:FixedUpdate", "B:Update", "B:LateUpdate"}},
                      LifecycleCase{
                          "InstantiatedDuringUpdate",
                          [](engine::World& w, Journal& j) {
                              // The template is in no world and notes nothing itself; the "T"
                              // entries come from its copy.
                              engine::GameObject templ("T");
                              templ.AddComponent<Recorder>();
                              auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
                              a->onUpdate = [&templ](Recorder& r) {
                                  // The copy wakes inside A's Update but joins neither the Update
                                  // nor the LateUpdate of this frame. Its Start opens the next
                                  // one.
                                  engine::Instantiate(templ);
                                  // Keeps the second frame from making another copy.
                                  r.onUpdate = nullptr;
                              };
                              Tick(w, j);
                              Tick(w, j);
                          },
                          {"A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update", "T:Awake",
                           "T:OnEnable", "A:LateUpdate", "--", "T:Start", "A:FixedUpdate", "T:FixedUpdate",
                           "A:Update", "T:Update", "A:LateUpdate", "T:LateUpdate"}},
                      LifecycleCase{"DisabledComponentAwakesButIsNotEnabled",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* go = w.CreateGameObject("A");
                                        go->SetActive(false);
                                        // Disabled while its object is inactive, so no hook has
                                        // run by then. Activating the object then calls Awake
                                        // without OnEnable.
                                        go->AddComponent<Recorder>()->SetEnabled(false);
                                        go->SetActive(true);
                                        Tick(w, j);
                                        // Brings OnEnable at once, and the first Start with the
                                        // next frame.
                                        go->GetComponent<Recorder>()->SetEnabled(true);
                                        Tick(w, j);
                                    },
                                    {"A:Awake", "--", "A:OnEnable", "--", "A:Start", "A:FixedUpdate",
                                     "A:Update", "A:LateUpdate"}},
                      LifecycleCase{
                          "DestroyTreeChildrenFirst",
                          [](engine::World& w, Journal& j) {
                              engine::GameObject* parent = w.CreateGameObject("P");
                              parent->AddComponent<Recorder>();
                              w.CreateGameObject("C", &parent->transform())->AddComponent<Recorder>();
                              // Called between frames, yet the tree still lives through the whole
                              // next frame. Only at its end does it go, the child before its
                              // parent.
                              w.Destroy(parent);
                              Tick(w, j);
                          },
                          {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "--", "P:Start", "C:Start",
                           "P:FixedUpdate", "C:FixedUpdate", "P:Update", "C:Update", "P:LateUpdate",
                           "C:LateUpdate", "C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy"}},
                      LifecycleCase{"ParentActivationReachesActiveChildrenPreOrder",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* p = Inactive(w, "P");
                                        w.CreateGameObject("C1", &p->transform())->AddComponent<Recorder>();
                                        engine::GameObject* off = w.CreateGameObject("C2", &p->transform());
                                        // Inactive in its own right, so the parent's activation
                                        // passes it by: C2 never appears in the journal, not even
                                        // with Awake.
                                        off->SetActive(false);
                                        off->AddComponent<Recorder>();
                                        w.CreateGameObject("C3", &p->transform())->AddComponent<Recorder>();
                                        p->SetActive(true);
                                        // Deactivation walks parent first, like activation and
                                        // unlike destruction.
                                        p->SetActive(false);
                                        (void)j;
                                    },
                                    {"P:Awake", "P:OnEnable", "C1:Awake", "C1:OnEnable", "C3:Awake",
                                     "C3:OnEnable", "P:OnDisable", "C1:OnDisable", "C3:OnDisable"}},
                      // Callbacks that change the tree while a walk is under way: the walk goes on with every
                      // object it listed, and objects made meanwhile get their own callbacks at once.
                      LifecycleCase{"AwakeCreatesAnObjectWhileATreeIsAdopted",
                                    [](engine::World& w, Journal&) {
                                        auto tree = Family();
                                        // N's hooks run in full inside C1's Awake, which puts them
                                        // between C1:Awake and C1:OnEnable. C2 must still get its
                                        // turn afterwards.
                                        Child(*tree, 0).onAwake = [&w](Recorder&) { Spawn(w, "N"); };
                                        w.Adopt(std::move(tree));
                                    },
                                    {"P:Awake", "P:OnEnable", "C1:Awake", "N:Awake", "N:OnEnable",
                                     "C1:OnEnable", "C2:Awake", "C2:OnEnable"}},
                      LifecycleCase{"OnDisableCreatesAnObjectWhileATreeIsDeactivated",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* p = w.Adopt(Family());
                                        Child(*p, 0).onDisable = [&w](Recorder&) { Spawn(w, "N"); };
                                        // Drops the Awake and OnEnable entries from Adopt(), so
                                        // that only the deactivation is compared.
                                        j.clear();
                                        p->SetActive(false);
                                    },
                                    {"P:OnDisable", "C1:OnDisable", "N:Awake", "N:OnEnable", "C2:OnDisable"}},
                      LifecycleCase{"OnDestroyCreatesAnObjectWhileATreeIsDestroyed",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* p = w.Adopt(Family());
                                        Child(*p, 0).onDestroy = [&w](Recorder&) { Spawn(w, "N"); };
                                        j.clear();
                                        // Outside a callback this acts at once, so all the entries
                                        // of the tree come before "--". N is a root of its own,
                                        // outlives the tree and starts in the next frame.
                                        w.DestroyImmediate(p);
                                        Tick(w, j);
                                    },
                                    {"C1:OnDisable", "C1:OnDestroy", "N:Awake", "N:OnEnable", "C2:OnDisable",
                                     "C2:OnDestroy", "P:OnDisable", "P:OnDestroy", "--", "N:Start",
                                     "N:FixedUpdate", "N:Update", "N:LateUpdate"}},
                      LifecycleCase{"OnDestroyCreatesAChildUnderTheDyingParent",
                                    [](engine::World& w, Journal& j) {
                                        engine::GameObject* p = w.Adopt(Family());
                                        // N hangs under P, whose destruction is already under way.
                                        // It still wakes at once, but then has to go with P, after
                                        // P's own OnDestroy.
                                        Child(*p, 0).onDestroy = [&w, p](Recorder&) { Spawn(w, "N", p); };
                                        j.clear();
                                        w.DestroyImmediate(p);
                                        // Would be 1 if the late child had been left behind. The
                                        // two empty frames after it show that nothing of it runs
                                        // later.
                                        EXPECT_EQ(w.objectCount(), 0u);
                                        Tick(w, j);
                                        Tick(w, j);
                                    },
                                    {"C1:OnDisable", "C1:OnDestroy", "N:Awake", "N:OnEnable", "C2:OnDisable",
                                     "C2:OnDestroy", "P:OnDisable", "P:OnDestroy", "N:OnDisable",
                                     "N:OnDestroy", "--", "--"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& p) { return std::string(p.param.name); });

TEST(FrameOrderTest, FixedStepsFollowScaledTime) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    world.CreateGameObject("A")->AddComponent<Recorder>();
    world.Tick(0.05f);  // two fixed steps, 0.01 s left over
    world.Tick(0.01f);  // reaches the third
    const auto fixed = std::count(journal.begin(), journal.end(), "A:FixedUpdate");
    EXPECT_EQ(fixed, 3);
    // The time scale is not part of this world, so it must be set back to 1 below or later tests
    // would run with time stopped.
    engine::Time::SetTimeScale(0.f);
    // Scaled by 0, the 0.1 s adds no fixed step, though unscaled it would be worth five. Update
    // still runs, which makes three in three frames.
    world.Tick(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:FixedUpdate"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:Update"), 3);
    engine::Time::SetTimeScale(1.f);
}

// Systems made or removed by another system's hook (a renderer made on first use, an input source that
// ends itself) must not break the walk over the systems under way.
struct CountingSystem final : engine::WorldSystem {
    int frames = 0;
    void BeginFrame() override { ++frames; }
};
// Changes the list of systems from inside BeginFrame, while the world is walking that list.
struct SpawningSystem final : engine::WorldSystem {
    engine::World* world = nullptr;
    CountingSystem* removeMe = nullptr;
    void BeginFrame() override {
        // The first call makes a system and the rest find it again. The result is not `removed`,
        // whose own count is checked apart.
        for (int i = 0; i < 8; ++i) world->GetSystem<CountingSystem>();
        // The pointer is never cleared, so the second frame asks to remove a system that has
        // already gone; this must do no harm.
        if (removeMe) world->RemoveSystem(removeMe);
    }
};

TEST(FrameOrderTest, SystemsAddedOrRemovedDuringAHookKeepTheWalkSafe) {
    engine::World world;
    CountingSystem removed;
    SpawningSystem spawner;
    spawner.world = &world;
    spawner.removeMe = &removed;
    // The order matters: the spawner's hook has to run before the turn of `removed`, or that one
    // would count a frame before it goes.
    world.AddSystem(&spawner);
    world.AddSystem(&removed);
    world.Tick(kStep);
    world.Tick(kStep);
    EXPECT_EQ(removed.frames, 0);
    // Made during the first frame's walk and still reached by it, so it counts both frames.
    EXPECT_EQ(world.GetSystem<CountingSystem>().frames, 2);
}

class Ticker final : public engine::Behaviour {
public:
    // Points at a counter outside the object, so the count can be read after the Ticker is
    // destroyed.
    int* ticks = nullptr;
    // Has no end of its own: it runs on until the engine stops it.
    engine::Routine Count() {
        for (;;) {
            co_await engine::NextFrame{};
            ++*ticks;
        }
    }
};

TEST(TreeChangeTest, RoutinesOfADestroyedTreeStopWhenItsOnDestroySpawns) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    engine::GameObject* p = world.Adopt(Family());
    int ticks = 0;
    // Sits on C2, which is destroyed after C1, so C1's OnDestroy spawns N while this routine's
    // object is still waiting its turn.
    auto* ticker = p->GetChild(1)->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    ticker->StartCoroutine(ticker->Count());
    Child(*p, 0).onDestroy = [&world](Recorder&) { Spawn(world, "N"); };
    world.Tick(kStep);
    world.Destroy(p);
    world.Tick(kStep);
    // One tick for each frame so far; the frame that destroys the tree still resumes the routine
    // before the tree goes.
    EXPECT_EQ(ticks, 2);
    world.Tick(kStep);
    world.Tick(kStep);
    // Two more frames must leave the count alone, else the routine would have outlived its object.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
    // The one object left is N.
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(TreeChangeTest, AnObjectMovingItselfOutInItsOnDestroyIsRefusedAndDestroyed) {
    testing_support::LogCapture log;
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    engine::GameObject* p = world.Adopt(Family());
    // A Ref reads as false once its object is gone, so it can still be tested after the
    // destruction, unlike a plain pointer.
    engine::Ref<engine::GameObject> c1 = p->GetChild(0);
    // Without a parent C1 would become a root and slip out of the tree that is being destroyed.
    Child(*p, 0).onDestroy = [](Recorder& r) { r.transform()->SetParent(nullptr); };
    world.Destroy(p);
    world.Tick(kStep);
    EXPECT_FALSE(c1);
    EXPECT_EQ(world.objectCount(), 0u);
    // No roots either: the move was refused, not carried out and then tidied up.
    EXPECT_EQ(world.rootCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "C1 is being destroyed"));
}

TEST(TreeChangeTest, DestroyingTheWorldEndsChainsOfObjectsSpawnedOnDestroy) {
    Journal journal;
    JournalScope scope(journal);
    int spawned = 0;
    // Hands itself on to each object it makes, so the chain would never end if those objects woke.
    // It is captured by reference and therefore has to outlive the world, hence the inner block.
    std::function<void(Recorder&)> respawn = [&](Recorder& r) {
        ++spawned;
        r.gameObject()->world()->CreateGameObject("Next")->AddComponent<Recorder>()->onDestroy = respawn;
    };
    {
        engine::World world;
        world.CreateGameObject("First")->AddComponent<Recorder>()->onDestroy = respawn;
    }
    // The object made while the world goes is inactive: it wakes for nothing and spawns nothing.
    EXPECT_EQ(spawned, 1);
    // "Next" is absent altogether: not even its Awake ran.
    EXPECT_EQ(journal, (Journal{"First:Awake", "First:OnEnable", "First:OnDisable", "First:OnDestroy"}));
}

TEST(TreeChangeTest, DestroyImmediateFromACallbackWaitsForTheEndOfTheFrame) {
    testing_support::LogCapture log;
    engine::World world;
    engine::Ref<engine::GameObject> target = world.CreateGameObject("Target");
    auto* r = world.CreateGameObject("A")->AddComponent<Recorder>();
    bool aliveAfterCall = false;
    r->onUpdate = [&](Recorder& self) {
        // Runs inside A's Update, so the call is put off with a warning and the target stays valid
        // for the rest of the frame.
        world.DestroyImmediate(target.get());
        // Read straight after the call, since the target is gone by the time Tick() returns.
        aliveAfterCall = static_cast<bool>(target);
        self.onUpdate = nullptr;
    };
    world.Tick(kStep);
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_FALSE(target);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DestroyImmediate during a callback"));
}

TEST(DelayedDestroyTest, DueObjectsGoAtTheEndOfTheFrameInTheOrderAsked) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        objects.push_back(world.CreateGameObject(name));
        objects.back()->AddComponent<Recorder>();
    }
    // Frames end at 0.02, 0.04, 0.06 and 0.08 s, so a delay of 0.01 falls due in the first, 0.03
    // in the second and 0.05 in the third.
    world.Destroy(objects[0], 0.05f);
    world.Destroy(objects[1], 0.03f);
    world.Destroy(objects[2], 0.01f);
    world.Destroy(objects[3], 0.03f);
    world.Destroy(objects[4], 0.01f);
    world.Destroy(objects[4]);  // gone before its delay is up: the delayed request then finds nothing
    for (int frame = 0; frame < 4; ++frame) Tick(world, journal);
    Journal destroyed;
    // Keeps the frame marks and the OnDestroy entries, which is enough to show who went in which
    // frame.
    for (const std::string& e : journal) {
        if (e == "--" || e.ends_with(":OnDestroy")) destroyed.push_back(e);
    }
    // In the first frame E goes before C because its undelayed request is served ahead of the
    // delayed ones. B and D fall due together and keep the order in which they were asked for. The
    // last "--" is a frame with nothing left to do.
    EXPECT_EQ(destroyed, (Journal{"--", "E:OnDestroy", "C:OnDestroy", "--", "B:OnDestroy", "D:OnDestroy",
                                  "--", "A:OnDestroy", "--"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
