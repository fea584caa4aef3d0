/*
 * Checks the order in which a World calls component hooks by comparing a journal with an expected
 * one. Each scenario supplies a lambda that builds objects and usually runs frames, and one shared
 * test body gives it a fresh World and Journal. Recorder components log entries such as "A:Awake",
 * while the local Tick adds "--" before each frame, so the lists show what happens at once and
 * what waits for a frame. A last test counts fixed steps against scaled time.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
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

struct LifecycleCase {
    const char* name;
    std::function<void(engine::World&, Journal&)> run;
    Journal expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
    // instead of the struct's raw bytes.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsHooksInOrder) {
    Journal journal;
    // Declared before the world, so it is destroyed after it and still in place if hooks run
    // during teardown. Such late entries cannot affect the result, which is compared earlier.
    JournalScope scope(journal);
    engine::World world;
    GetParam().run(world, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

// Deactivates the object before adding the Recorder, because adding one to an active object calls
// Awake and OnEnable straight away, as CreatedActive shows.
engine::GameObject* Inactive(engine::World& world, const char* name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    go->AddComponent<Recorder>();
    return go;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"CreatedActive",
                      [](engine::World& w, Journal& j) {
                          w.CreateGameObject("A")->AddComponent<Recorder>();
                          Tick(w, j);
                      },
                      {"A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}},
        LifecycleCase{"CreatedInactiveThenActivated",
                      [](engine::World& w, Journal& j) {
                          engine::GameObject* go = Inactive(w, "A");
                          Tick(w, j);
                          go->SetActive(true);
                          Tick(w, j);
                      },
                      {"--", "A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update",
                       "A:LateUpdate"}},
        LifecycleCase{"ActivatedAndDeactivatedInOneFrame",
                      [](engine::World& w, Journal& j) {
                          engine::GameObject* go = Inactive(w, "A");
                          go->SetActive(true);
                          // Inactive again before its first frame, so that frame logs nothing and
                          // Start stays pending. The second activation brings OnEnable but no
                          // second Awake.
                          go->SetActive(false);
                          Tick(w, j);
                          go->SetActive(true);
                          Tick(w, j);
                      },
                      {"A:Awake", "A:OnEnable", "A:OnDisable", "--", "A:OnEnable", "--", "A:Start",
                       "A:FixedUpdate", "A:Update", "A:LateUpdate"}},
        LifecycleCase{"DestroyedDuringUpdate",
                      [](engine::World& w, Journal& j) {
                          auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
                          w.CreateGameObject("B")->AddComponent<Recorder>();
                          // Destruction waits for the end of the frame: A still gets its
                          // LateUpdate, and its OnDisable and OnDestroy follow B's LateUpdate. The
                          // second frame holds B alone.
                          a->onUpdate = [&w](Recorder& r) { w.Destroy(r.gameObject()); };
                          Tick(w, j);
                          Tick(w, j);
                      },
                      {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "--", "A:Start", "B:Start",
                       "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
                       "A:OnDisable", "A:OnDestroy", "--", "B:FixedUpdate", "B:Update", "B:LateUpdate"}},
        LifecycleCase{"InstantiatedDuringUpdate",
                      [](engine::World& w, Journal& j) {
                          // Built outside the world, so its own Recorder logs nothing; the T
                          // entries come from the clone.
                          engine::GameObject templ("T");
                          templ.AddComponent<Recorder>();
                          auto* a = w.CreateGameObject("A")->AddComponent<Recorder>();
                          a->onUpdate = [&templ](Recorder& r) {
                              // The clone wakes inside this call, between A:Update and
                              // A:LateUpdate, but joins no later phase of the running frame. Its
                              // Start opens the next one.
                              engine::Instantiate(templ);
                              // Without this the second frame would clone again. It also drops the
                              // reference to templ, which goes out of scope before the world does.
                              r.onUpdate = nullptr;
                          };
                          Tick(w, j);
                          Tick(w, j);
                      },
                      {"A:Awake", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update", "T:Awake",
                       "T:OnEnable", "A:LateUpdate", "--", "T:Start", "A:FixedUpdate", "T:FixedUpdate", "A:Update",
                       "T:Update", "A:LateUpdate", "T:LateUpdate"}},
        LifecycleCase{"DisabledComponentAwakesButIsNotEnabled",
                      [](engine::World& w, Journal& j) {
                          engine::GameObject* go = w.CreateGameObject("A");
                          go->SetActive(false);
                          // Awake follows the object's activation alone, while OnEnable and Start
                          // also need the component enabled. The first frame is therefore empty.
                          go->AddComponent<Recorder>()->SetEnabled(false);
                          go->SetActive(true);
                          Tick(w, j);
                          go->GetComponent<Recorder>()->SetEnabled(true);
                          Tick(w, j);
                      },
                      {"A:Awake", "--", "A:OnEnable", "--", "A:Start", "A:FixedUpdate", "A:Update",
                       "A:LateUpdate"}},
        LifecycleCase{"DestroyTreeChildrenFirst",
                      [](engine::World& w, Journal& j) {
                          engine::GameObject* parent = w.CreateGameObject("P");
                          parent->AddComponent<Recorder>();
                          w.CreateGameObject("C", &parent->transform())->AddComponent<Recorder>();
                          // Called before the first frame, yet both objects still run all of it,
                          // Start included. C then finishes OnDisable and OnDestroy before P
                          // begins.
                          w.Destroy(parent);
                          Tick(w, j);
                      },
                      {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "--", "P:Start", "C:Start",
                       "P:FixedUpdate", "C:FixedUpdate", "P:Update", "C:Update", "P:LateUpdate", "C:LateUpdate",
                       "C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy"}},
        LifecycleCase{"ParentActivationReachesActiveChildrenPreOrder",
                      [](engine::World& w, Journal& j) {
                          engine::GameObject* p = Inactive(w, "P");
                          w.CreateGameObject("C1", &p->transform())->AddComponent<Recorder>();
                          engine::GameObject* off = w.CreateGameObject("C2", &p->transform());
                          // C2 is switched off by itself, so activating P passes over it and the
                          // journal has no C2 entry.
                          off->SetActive(false);
                          off->AddComponent<Recorder>();
                          w.CreateGameObject("C3", &p->transform())->AddComponent<Recorder>();
                          p->SetActive(true);
                          // Deactivation also goes from parent to child, unlike destruction.
                          p->SetActive(false);
                          (void)j;
                      },
                      {"P:Awake", "P:OnEnable", "C1:Awake", "C1:OnEnable", "C3:Awake", "C3:OnEnable",
                       "P:OnDisable", "C1:OnDisable", "C3:OnDisable"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST(FrameOrderTest, FixedStepsFollowScaledTime) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    world.CreateGameObject("A")->AddComponent<Recorder>();
    world.Tick(0.05f);  // two fixed steps, 0.01 s left over
    world.Tick(0.01f);  // reaches the third
    const auto fixed = std::count(journal.begin(), journal.end(), "A:FixedUpdate");
    EXPECT_EQ(fixed, 3);
    engine::Time::SetTimeScale(0.f);
    // At scale 0 no fixed time builds up, so that count stays 3, but Update still runs on each of
    // the three ticks.
    world.Tick(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:FixedUpdate"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:Update"), 3);
    // The time scale outlives the world, so it is put back for later tests. EXPECT lets the test
    // reach this line even after a failed check.
    engine::Time::SetTimeScale(1.f);
}

}  // namespace
