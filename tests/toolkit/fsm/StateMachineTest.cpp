/*
 * Drives a state machine by hand and compares the callbacks it makes with an expected journal. The
 * fixture gives three states actions that append "name:hook" to one shared journal. Ticking the
 * world moves the time that the machine's timer reads, but it runs no state: a state's update
 * action and the automatic transition wait for a call to Update. The tests therefore enter a
 * state, tick some frames, call Update, and then look at the current state, the timer and the
 * journal.
 */
#include "toolkit/fsm/FiniteStateMachine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace {

using Pelk::Toolkit::FSM::FiniteStateMachine;
using Pelk::Toolkit::FSM::StateBase;
using Journal = std::vector<std::string>;

// Both structs derive from StateBase<TestState>, so a pointer to that base can refer to either
// one. The pointer's static type alone cannot tell the machine whether a transition target is a
// TestState.
struct TestState : StateBase<TestState> {};
// Derives from the same base but is not a TestState.
struct ForeignState : StateBase<TestState> {};

// 0.25 s frames are exact in binary, so "at least MaxDuration" is checked at the boundary itself.
constexpr float kFrame = 0.25f;

class StateMachineTest : public ::testing::Test {
protected:
    // The lambdas copy the name but reach the journal through the fixture. A test that assigns one
    // of these actions again replaces the journaling too, so it must push the entry itself if it
    // still wants one.
    void Journaled(TestState& state, const std::string& name) {
        state.startAction = [this, name] { journal.push_back(name + ":enter"); };
        state.updateAction = [this, name] { journal.push_back(name + ":update"); };
        state.leaveAction = [this, name] { journal.push_back(name + ":leave"); };
    }
    void SetUp() override {
        Journaled(a, "A");
        Journaled(b, "B");
        Journaled(c, "C");
    }
    // The time scale is static and outlives the test. Without this reset, a test that stops at a
    // scale of 0 would freeze game time for the tests that run after it.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    engine::World world;
    FiniteStateMachine<TestState> fsm;
    TestState a, b, c;
    Journal journal;
};

TEST_F(StateMachineTest, SetStateLeavesThenEntersAndRestartsTheTimer) {
    world.Tick(kFrame);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), kFrame);  // time since start before any state
    fsm.Update();                                            // nothing to update yet

    fsm.SetState(&a);
    // Puts 0.25 s on the timer before the switch, so that the zero read after entering B can come
    // only from a restart.
    world.Tick(kFrame);
    fsm.SetState(&b);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.f);
    world.Tick(kFrame);

    fsm.SetState(nullptr);  // ignored: no leave, timer keeps running
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), kFrame);

    fsm.SetState(&b);  // the current state again: left, re-entered, timer restarted
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.f);
    // No ":update" entries appear because the one Update call came before the first state was set.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:leave", "B:enter", "B:leave", "B:enter"}));
}

TEST_F(StateMachineTest, StatesWithoutCallbacksAreEnteredAndLeftQuietly) {
    TestState bare;
    fsm.SetState(&bare);
    fsm.Update();
    // Switching to A also takes the machine off the local state, which is destroyed before the
    // fixture's machine.
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_EQ(journal, Journal{"A:enter"});
}

TEST_F(StateMachineTest, EnterCallbackThatSetsAStateWins) {
    // A has to be current already when its enter action runs, since the nested call leaves it and
    // records "A:leave". When the outer SetState resumes, it must not put A back over B.
    a.startAction = [this] {
        journal.push_back("A:enter");
        fsm.SetState(&b);
    };
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(journal, (Journal{"A:enter", "A:leave", "B:enter"}));
}

// One row of the table: the time spent in A is frames * 0.25 s, and left tells whether a single
// Update should then move on to B.
struct AutoCase {
    const char* name;
    float maxDuration;
    int frames;  // frames ticked between entering A and the machine's update
    bool left;
};

class AutoTransitionTest : public StateMachineTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoTransitionTest, LeavesOnceTheDurationIsReached) {
    const AutoCase& p = GetParam();
    a.SetAutoTransition(&b, p.maxDuration);
    fsm.SetState(&a);
    // Ticks without updating, so the one Update below sees the whole elapsed time at once.
    for (int i = 0; i < p.frames; ++i) world.Tick(kFrame);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), p.left ? &b : &a);
    // The duration is checked after the update action, so A still gets its update in the call that
    // leaves it. B is entered in that call but not updated.
    const Journal left{"A:enter", "A:update", "A:leave", "B:enter"};
    const Journal stayed{"A:enter", "A:update"};
    EXPECT_EQ(journal, p.left ? left : stayed);
}

// With a duration of 0.5 s, one frame gives 0.25 s and A stays; two give exactly 0.5 s and three
// give 0.75 s, and A is left. The names become part of the test names, so they must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Durations, AutoTransitionTest,
                         ::testing::Values(AutoCase{"ZeroOnFirstUpdate", 0.f, 0, true},
                                           AutoCase{"BeforeTheDuration", 0.5f, 1, false},
                                           AutoCase{"ExactlyAtTheDuration", 0.5f, 2, true},
                                           AutoCase{"AfterTheDuration", 0.5f, 3, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StateMachineTest, NoTargetMeansNoAutomaticTransition) {
    // A duration of 0 is reached at once, so the null target is the one thing that keeps A
    // current.
    a.SetAutoTransition(nullptr, 0.f);
    fsm.SetState(&a);
    world.Tick(kFrame);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
}

TEST_F(StateMachineTest, UpdateCallbackThatSetsAStateChecksTheNewStateFromZero) {
    a.SetAutoTransition(&c, 0.f);  // would fire, but A is no longer current after its update
    a.updateAction = [this] { fsm.SetState(&b); };
    b.SetAutoTransition(&c, kFrame);
    fsm.SetState(&a);
    world.Tick(kFrame);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);  // B has been current for 0 s, less than its duration
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.f);

    // A's update action still switches to B, but now B's own zero duration is met in the same
    // Update, so the machine goes from A through B to C in one call.
    b.SetAutoTransition(&c, 0.f);
    fsm.SetState(&a);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &c);  // 0 s reaches a zero duration at once
}

TEST_F(StateMachineTest, TimerRunsOnScaledGameTime) {
    a.SetAutoTransition(&b, kFrame);
    fsm.SetState(&a);
    // At scale 0 a tick adds no game time, so the timer stays at 0 s, short of 0.25 s. One tick at
    // scale 1 then reaches the duration exactly.
    engine::Time::SetTimeScale(0.f);
    world.Tick(kFrame);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.f);

    engine::Time::SetTimeScale(1.f);
    world.Tick(kFrame);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(StateMachineTest, TargetOfAnotherTypeIsLoggedAndIgnored) {
    testing_support::LogCapture log;
    ForeignState foreign;
    a.SetAutoTransition(&foreign, 0.f);
    fsm.SetState(&a);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &a);
    // There is no "A:leave", so the target's type is checked before A is left, and a refused
    // transition does not disturb the current state.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:update"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "automatic transition targets a state of another type"));
}

}  // namespace
