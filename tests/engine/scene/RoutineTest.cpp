/*
 * Starts coroutines on a Runner and ticks the world, checking in which frame, and at which point
 * of it, each kind of wait lets them go on. The routines append to the runner's `steps`, often
 * with the frame count, so one list shows both order and timing. StartCoroutine() runs a routine
 * up to its first wait before it returns; the rest runs inside world.Tick(). Expected frame
 * numbers count from the first tick of each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Steps = std::vector<std::string>;

// Each routine notes where it is; tests tick frames of 0.02 s (one fixed step each).
class Runner : public engine::Behaviour {
public:
    Steps steps;

    engine::Routine Seconds(float s) {
        // Noted before the first wait, so tests can see that this part ran inside
        // StartCoroutine().
        steps.push_back("begin");
        co_await engine::WaitForSeconds{s};
        steps.push_back("after " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        steps.push_back("after " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Frames() {
        co_await engine::NextFrame{};
        steps.push_back("next " + std::to_string(engine::Time::frameCount()));
        co_await engine::NextFrame{};
        steps.push_back("next " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end " + std::to_string(engine::Time::frameCount()) + (lateRan ? " after late" : ""));
    }
    engine::Routine Fixed() {
        co_await engine::WaitForFixedUpdate{};
        steps.push_back("fixed " + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Inner() {
        steps.push_back("inner begin");
        co_await engine::NextFrame{};
        steps.push_back("inner end");
    }
    engine::Routine Outer() {
        steps.push_back("outer begin");
        // Outer stays suspended here until Inner has run to its end.
        co_await Inner();
        steps.push_back("outer end");
    }
    engine::Routine Immediate() {
        steps.push_back("ran");
        // Makes the function a coroutine although it never waits.
        co_return;
    }
    engine::Routine Forever() {
        while (true) {
            co_await engine::NextFrame{};
            steps.push_back("tick");
        }
    }

    // Cleared in Update and set in LateUpdate, the flag is true at the end of a frame only if
    // LateUpdate ran in that same frame.
    void Update() override { lateRan = false; }
    void LateUpdate() override { lateRan = true; }
    bool lateRan = false;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is global, so it is set both before and after each test; a test that fails
        // halfway cannot leave time stopped for the next.
        engine::Time::SetTimeScale(1.f);
        go = world.CreateGameObject("R");
        runner = go->AddComponent<Runner>();
    }
    void TearDown() override { engine::Time::SetTimeScale(1.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }

    engine::World world;
    engine::GameObject* go = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsUsesScaledTime) {
    runner->StartCoroutine(runner->Seconds(0.05f));
    EXPECT_EQ(runner->steps, Steps{"begin"});
    Frames(2);
    // Two frames make 0.04 s, still short of 0.05.
    EXPECT_EQ(runner->steps.size(), 1u);
    Frames(1);  // time 0.06 >= 0.05
    EXPECT_EQ(runner->steps, (Steps{"begin", "after 3"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOrFrames) {
    runner->StartCoroutine(runner->Seconds(0.01f));
    runner->StartCoroutine(runner->Realtime(0.03f));
    runner->StartCoroutine(runner->Frames());
    engine::Time::SetTimeScale(0.f);
    Frames(3);
    // Within a frame, waits end in start order. In frame 2 the realtime wait (0.04 s passed, 0.03
    // asked) therefore notes its step before the frame routine does, and the scaled wait has not
    // moved.
    EXPECT_EQ(runner->steps, (Steps{"begin", "next 1", "after 2", "next 2"}));
    engine::Time::SetTimeScale(1.f);
    // The first frame with scaled time adds 0.02 s, more than the 0.01 s waited for.
    Frames(1);
    EXPECT_EQ(runner->steps.back(), "after 4");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // Starts the routine after frame 1, so "next 2" shows that the wait ends in the following
    // frame.
    Frames(1);
    runner->StartCoroutine(runner->Frames());
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"next 2"});
    Frames(1);
    EXPECT_EQ(runner->steps, (Steps{"next 2", "next 3"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Frames(1);
    runner->StartCoroutine(runner->EndOfFrame());
    EXPECT_TRUE(runner->steps.empty());
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"end 2 after late"});
}

TEST_F(RoutineTest, WaitForFixedUpdateNeedsAFixedStep) {
    runner->StartCoroutine(runner->Fixed());
    engine::Time::SetTimeScale(0.f);
    // At scale 0 no fixed step falls due, so frames alone do not end this wait.
    Frames(2);
    EXPECT_TRUE(runner->steps.empty());
    engine::Time::SetTimeScale(1.f);
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"fixed 3"});
}

TEST_F(RoutineTest, AwaitingARoutineRunsItThenResumes) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->steps, (Steps{"outer begin", "inner begin"}));
    Frames(1);
    // Outer goes on in the same frame in which Inner ends; awaiting a routine costs no extra
    // frame.
    EXPECT_EQ(runner->steps, (Steps{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitFinishesInsideStart) {
    const engine::Coroutine c = runner->StartCoroutine(runner->Immediate());
    // The handle is valid although the routine has already finished, which sets it apart from a
    // refused start.
    EXPECT_TRUE(c);
    EXPECT_EQ(runner->steps, Steps{"ran"});
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingDoesNot) {
    runner->StartCoroutine(runner->Forever());
    runner->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"tick"});
    // Off and on again between two frames is enough to end the routine for good; activation does
    // not bring it back.
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(runner->steps, Steps{"tick"});
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineAndDestroyEndRoutines) {
    const engine::Coroutine c = runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Outer());
    // Stops only the routine of this handle; Outer, on the same runner, runs to its end.
    runner->StopCoroutine(c);
    Frames(1);
    EXPECT_EQ(runner->steps, (Steps{"outer begin", "inner begin", "inner end", "outer end"}));
    runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Outer());
    // Takes effect at the end of the next frame, and the endless routine goes with its object.
    world.Destroy(go);
    Frames(1);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineOnlyStopsRoutinesOfItsOwnBehaviour) {
    Runner* other = go->AddComponent<Runner>();
    const engine::Coroutine c = runner->StartCoroutine(runner->Forever());
    // Both behaviours are on one object, but the handle came from `runner`, so the request is
    // ignored.
    other->StopCoroutine(c);
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"tick"});
    runner->StopCoroutine(c);
    Frames(1);
    EXPECT_EQ(runner->steps, Steps{"tick"});
    // The finished routine's task is recycled: its old handle stops nothing.
    runner->StartCoroutine(runner->Forever());
    runner->StopCoroutine(c);
    Frames(1);
    EXPECT_EQ(runner->steps, (Steps{"tick", "tick"}));
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    go->SetActive(false);
    // The handle is empty and the body does not run at all, not even up to a first wait.
    EXPECT_FALSE(runner->StartCoroutine(runner->Immediate()));
    EXPECT_TRUE(runner->steps.empty());
}

TEST_F(RoutineTest, WaitersResumeInStartOrder) {
    Steps order;
    // The routine reads `order` through the lambda object, so `note` must live until the routines
    // end. `r` and `tag` are passed by value and kept in the coroutine itself.
    auto note = [&order](Runner* r, std::string tag) -> engine::Routine {
        co_await engine::NextFrame{};
        order.push_back(tag);
        (void)r;
    };
    Runner* second = go->AddComponent<Runner>();
    // The runner added last is started first, so the result shows start order and not the order of
    // the components.
    second->StartCoroutine(note(second, "first started"));
    runner->StartCoroutine(note(runner, "second started"));
    Frames(1);
    EXPECT_EQ(order, (Steps{"first started", "second started"}));
}

}  // namespace
