/*
 * Drives an animator with controllers written as JSON and checks states, parameters, written
 * properties, events and log output after a known number of frames. The shared fixture parses the
 * JSON into its controller, builds a "Hero" object with a child "Body", and hands the controller
 * to the animator; a test then sets parameters, runs world frames and reads the result. State time
 * is counted in frames of an eighth of a second, so expected values can be worked out by hand.
 * Parameterized suites cover conditions, exit times, interpolation and clocks, while single tests
 * cover blending, layers, events, IK and bad calls. Two helper components record what the animator
 * calls: one for animation events, one for the IK pass.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorIKListener.h"
#include "engine/core/Time.h"
#include "engine/data/JsonUtility.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

namespace animator_test {

// Takes animation events and writes them down.
class EventSink : public engine::Behaviour {
public:
    // Calls in the order they arrived, with any argument after a colon, so that one vector
    // comparison checks receiver, argument, order and count together.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    void Count(std::int32_t n) { calls.push_back("Count:" + std::to_string(n)); }
    // Records itself before it deactivates the object, so the entry is there however the
    // deactivation unfolds.
    void DisableNow() {
        calls.push_back("DisableNow");
        // This runs from inside the animator's own event dispatch, so the animator is switched off
        // while it is still working through a frame.
        gameObject()->SetActive(false);
    }
};

// Registrations on a base class reach derived components.
class DerivedSink final : public EventSink {};

}  // namespace animator_test

namespace {

using animator_test::DerivedSink;
using animator_test::EventSink;
using engine::AnimationEvents;
using engine::Animator;
using engine::Vector3;

// An eighth is an exact binary fraction, so sums such as 4 * 0.125 = 0.5 carry no rounding error
// and a frame can land exactly on a key, event or exit time.
constexpr float kFrame = 0.125f;  // eight frames per second of state time

// Owns the controller and the world for one test. Most tests call Make first, then change
// parameters and call Tick; nothing advances between those calls, so state read after a Tick
// belongs to a known time.
class AnimatorTest : public ::testing::Test {
protected:
    // The names registered here are the ones the JSON gives as "functionName". Registration is
    // repeated before each test and names the base class EventSink, also for the test that uses a
    // derived sink.
    void SetUp() override {
        AnimationEvents::Register<&EventSink::Hit>("Hit");
        AnimationEvents::Register<&EventSink::Say>("Say");
        AnimationEvents::Register<&EventSink::Count>("Count");
        AnimationEvents::Register<&EventSink::DisableNow>("DisableNow");
    }
    // The time scale is global, not part of the world, so a clock test that pauses time would
    // otherwise freeze the tests that run after it.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    /// An object with a child "Body", an event sink and an animator running `json`.
    Animator* Make(const std::string& json) {
        // A fatal ASSERT needs a function returning void, so a parse failure is recorded here and
        // the setup goes on.
        EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(json, controller));
        go = world.CreateGameObject("Hero");
        body = world.CreateGameObject("Body", &go->transform());
        sink = go->AddComponent<EventSink>();
        anim = go->AddComponent<Animator>();
        // The controller is attached after the child and the sink exist. Tests that add an
        // animated component or move Body after this point call Rebind before their first frame.
        anim->runtimeAnimatorController = &controller;
        return anim;
    }
    // Runs whole world frames, so other components on the object update too. With the default
    // step, n frames are n / 8 seconds at normal time scale.
    void Tick(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }
    // Finds the name of the layer's current state by asking the state info about the controller's
    // states in turn. During a blend this is still the state being left; the target shows up once
    // the blend has ended. "?" means that no state of the layer matched.
    std::string State(std::size_t layer = 0) {
        const auto info = anim->GetCurrentAnimatorStateInfo(layer);
        for (const auto& s : controller.layers[layer].states) {
            if (info.IsName(s.name)) return s.name;
        }
        return "?";
    }
    // Local, not world, position: tracks on Body write in the space of its parent.
    float BodyX() const { return body->transform().localPosition().x; }

    // Declared before the world, so it is destroyed after it: the animator in the world has been
    // given this object's address.
    engine::AnimatorController controller;
    engine::World world;
    // These four point into the world, which creates the objects and components. They are null
    // until Make runs; tests that build their own object fill in just the ones they use.
    engine::GameObject* go = nullptr;
    engine::GameObject* body = nullptr;
    EventSink* sink = nullptr;
    Animator* anim = nullptr;
};

// --- Transitions on parameter conditions ---

struct ConditionCase {
    // Also used as the test's name suffix, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    // JSON array text, spliced into the controller as it stands.
    const char* parameters;
    const char* conditions;
    // Runs after the animator is set up and before the single frame that may take the transition.
    std::function<void(Animator&)> set;
    // Whether that one frame is expected to end in B.
    bool moves;
    // Googletest finds this by argument-dependent lookup and prints the name where it would
    // otherwise dump the struct's bytes.
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// A is listed first and is therefore the starting state. The transition has no duration, so if its
// conditions hold it is complete within the one frame and B is already the current state.
TEST_P(AnimatorConditionTest, TransitionFollowsConditions) {
    const ConditionCase& c = GetParam();
    Make(std::string(R"({"parameters": )") + c.parameters + R"(, "layers": [{"states": [
        {"name": "A", "transitions": [{"destinationState": "B", "conditions": )" +
         c.conditions + R"(}]},
        {"name": "B"}]}]})");
    c.set(*anim);
    Tick();
    EXPECT_EQ(State(), c.moves ? "B" : "A");
}

// One parameter of each type. On starts true, so a case that sets nothing can still tell a default
// value from a cleared one.
const char* kAllTypes =
    R"([{"name": "Go", "type": "Trigger"}, {"name": "On", "type": "Bool", "defaultBool": true},
    {"name": "Speed", "type": "Float"}, {"name": "Count", "type": "Int"}])";

// The comparisons are strict: with a threshold of 0.5, a Speed of 0.6 passes Greater, 0.5 does
// not, and 0.4 passes Less. In AllMustHold the trigger is set but Speed stays below 1, so one
// failing condition blocks the transition. IntAbove sets its parameter by hash where the others
// use the name.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"TriggerSet", kAllTypes, R"([{"parameter": "Go", "mode": "If"}])",
                      [](Animator& a) { a.SetTrigger("Go"); }, true},
        ConditionCase{"TriggerSetThenReset", kAllTypes, R"([{"parameter": "Go", "mode": "If"}])",
                      [](Animator& a) {
                          // Both calls come before the frame, so the animator never evaluates the
                          // transition with the trigger set.
                          a.SetTrigger("Go");
                          a.ResetTrigger("Go");
                      },
                      false},
        ConditionCase{"BoolDefaultTrue", kAllTypes, R"([{"parameter": "On", "mode": "IfNot"}])",
                      [](Animator&) {}, false},
        ConditionCase{"BoolCleared", kAllTypes, R"([{"parameter": "On", "mode": "IfNot"}])",
                      [](Animator& a) { a.SetBool("On", false); }, true},
        ConditionCase{"FloatAbove", kAllTypes,
                      R"([{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}])",
                      [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        ConditionCase{"FloatAtThresholdIsNotAbove", kAllTypes,
                      R"([{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}])",
                      [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
        ConditionCase{"FloatBelow", kAllTypes,
                      R"([{"parameter": "Speed", "mode": "Less", "threshold": 0.5}])",
                      [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
        ConditionCase{"IntEquals", kAllTypes, R"([{"parameter": "Count", "mode": "Equals", "threshold": 3}])",
                      [](Animator& a) { a.SetInteger("Count", 3); }, true},
        ConditionCase{"IntDiffers", kAllTypes,
                      R"([{"parameter": "Count", "mode": "Equals", "threshold": 3}])",
                      [](Animator& a) { a.SetInteger("Count", 2); }, false},
        ConditionCase{"IntNotEqual", kAllTypes,
                      R"([{"parameter": "Count", "mode": "NotEqual", "threshold": 3}])",
                      [](Animator& a) { a.SetInteger("Count", 2); }, true},
        ConditionCase{"IntAbove", kAllTypes, R"([{"parameter": "Count", "mode": "Greater", "threshold": 3}])",
                      [](Animator& a) { a.SetInteger(Animator::StringToHash("Count"), 4); }, true},
        ConditionCase{
            "AllMustHold", kAllTypes,
            R"([{"parameter": "Go", "mode": "If"}, {"parameter": "Speed", "mode": "Greater", "threshold": 1}])",
            [](Animator& a) { a.SetTrigger("Go"); }, false}),
    [](const auto& p) { return p.param.name; });

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionOnly) {
    Make(R"({"parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
        "layers": [{"states": [
            {"name": "A", "transitions": [{"destinationState": "B", "conditions": [
                {"parameter": "Go", "mode": "If"}, {"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
            {"name": "B"}]}]})");
    anim->SetTrigger("Go");
    // The trigger's condition holds in these three frames but Speed is not above 1. Checking a
    // trigger must not clear it; only taking the transition may.
    Tick(3);
    EXPECT_EQ(State(), "A");
    EXPECT_TRUE(anim->GetBool("Go")) << "a trigger stays set until a transition uses it";
    anim->SetFloat("Speed", 2.f);
    // The trigger set four frames ago now meets a Speed of 2, so the transition fires and uses it
    // up.
    Tick();
    EXPECT_EQ(State(), "B");
    EXPECT_FALSE(anim->GetBool("Go"));
}

// --- Exit times ---

struct ExitCase {
    const char* name;
    // A held state stops at its end, so an exit time once reached stays reached; a looping state
    // has to pass the exit time again in a later loop.
    bool loop;
    // In state lengths, not seconds. With a length of 1 here the two are equal, and 2 means two
    // full loops.
    float exitTime;
    int conditionFrame;  // frame before which "Go" is set; -1: the transition has no condition
    int expectedFrame;   // first frame after which the state is B
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatorExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

// Counts frames until A is left. A frame advances the state first and then tests the exit time, so
// an exit at 0.5 is taken in frame 4, when 4 * 0.125 reaches it exactly.
TEST_P(AnimatorExitTimeTest, TransitionWaitsForExitTime) {
    const ExitCase& c = GetParam();
    // An empty condition list leaves the exit time as the sole requirement.
    const std::string conditions = c.conditionFrame < 0 ? "[]" : R"([{"parameter": "Go", "mode": "If"}])";
    // std::to_string writes the exit time with six decimals, which is exact for the values used in
    // the cases.
    Make(std::string(R"({"parameters": [{"name": "Go", "type": "Bool"}], "layers": [{"states": [
        {"name": "A", "length": 1, "loop": )") +
         (c.loop ? "true" : "false") +
         R"(, "transitions": [{"destinationState": "B", "hasExitTime": true, "exitTime": )" +
         std::to_string(c.exitTime) + R"(, "conditions": )" + conditions + R"(}]},
        {"name": "B"}]}]})");
    int frame = 0;
    // The cap of 40 frames, five seconds of state time, ends the loop if the transition never
    // comes; the count then fails the comparison below.
    while (frame < 40 && State() == "A") {
        ++frame;
        // Frames count from 1, so a condition frame of -1 never matches. The bool is set before
        // the Tick and is seen by that same frame, and it stays set until the transition is taken.
        if (frame == c.conditionFrame) anim->SetBool("Go", true);
        Tick();
    }
    EXPECT_EQ(frame, c.expectedFrame);
}

// HeldStateStaysReached sets its condition in frame 6, at 0.75, and leaves at once because 0.5 is
// already behind it. LoopWaitsForNextLoop does the same in a looping state and must wait for 1.5,
// which is frame 12. An exit time of 0 in a loop means the next wrap, at frame 8, and not the
// start that has already gone by. An exit time of 2 is reached after two loops, at frame 16.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorExitTimeTest,
                         ::testing::Values(ExitCase{"HeldStateAtHalf", false, 0.5f, -1, 4},
                                           ExitCase{"HeldStateAtEnd", false, 1.f, -1, 8},
                                           ExitCase{"HeldStateStaysReached", false, 0.5f, 6, 6},
                                           ExitCase{"LoopAtHalfWithEarlyCondition", true, 0.5f, 1, 4},
                                           ExitCase{"LoopWaitsForNextLoop", true, 0.5f, 6, 12},
                                           ExitCase{"LoopAtZeroIsTheLoopBoundary", true, 0.f, 2, 8},
                                           ExitCase{"LoopExitTimeAboveOneWaitsForLoops", true, 2.f, -1, 16}),
                         [](const auto& p) { return p.param.name; });

// --- Any-state transitions ---

const char* kAnyState =
    R"({"parameters": [{"name": "Die", "type": "Trigger"}, {"name": "Run", "type": "Bool"},
    {"name": "Hurt", "type": "Bool"}],
    "layers": [{"states": [
        {"name": "Idle", "transitions": [{"destinationState": "Run", "duration": 0.5,
                                          "conditions": [{"parameter": "Run", "mode": "If"}]}]},
        {"name": "Run", "loop": true}, {"name": "Dead"}, {"name": "Flinch"}],
      "anyStateTransitions": [
        {"destinationState": "Dead", "canTransitionToSelf": false, "conditions": [{"parameter": "Die", "mode": "If"}]},
        {"destinationState": "Flinch", "conditions": [{"parameter": "Hurt", "mode": "If"}]}]}]})";

// Both Idle's own transition to Run and the any-state transition to Dead have their conditions met
// in the same frame. Dead must win, and since its transition has no duration, no blend is left
// running; taking Run would have started a half-second one.
TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheStatesOwn) {
    Make(kAnyState);
    anim->SetBool("Run", true);
    anim->SetTrigger("Die");
    Tick();
    EXPECT_EQ(State(), "Dead");
    EXPECT_FALSE(anim->IsInTransition(0));
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfOnlyWhenAllowed) {
    Make(kAnyState);
    anim->SetTrigger("Die");
    // The first of these frames enters Dead at time 0 and the other two advance it to 0.25.
    Tick(3);
    anim->SetTrigger("Die");
    // Two more frames bring Dead to 0.5, the four frames expected below. A restart would have put
    // the time back to 0.
    Tick(2);
    EXPECT_EQ(State(), "Dead");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 4 * kFrame)
        << "Dead did not restart";
    EXPECT_TRUE(anim->GetBool("Die")) << "the refused transition leaves the trigger set";

    // Cleared so that the leftover trigger cannot send Flinch back to Dead, which is listed first
    // among the any-state transitions.
    anim->ResetTrigger("Die");
    // Unlike a trigger, a bool is not used up, and this transition does not forbid its own target.
    // It is therefore taken again in each frame and the state time never gets past 0.
    anim->SetBool("Hurt", true);
    Tick(3);
    EXPECT_EQ(State(), "Flinch");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f)
        << "Flinch restarts every frame";
}

TEST_F(AnimatorTest, TransitionInProgressIsNotInterrupted) {
    Make(kAnyState);
    anim->SetBool("Run", true);
    // Starts the blend from Idle to Run. The blend lasts 0.5 seconds, four more frames.
    Tick();
    ASSERT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Run"));
    // Set while the blend runs. It is neither acted on nor lost: it waits through the rest of the
    // blend and takes effect in the first frame after it.
    anim->SetTrigger("Die");
    // Three of the four blend frames, so 0.375 of 0.5 seconds; Idle still counts as the current
    // state.
    Tick(3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(anim->IsInTransition(0));
    Tick();  // the half-second blend ends
    EXPECT_EQ(State(), "Run");
    // The frame that ended the blend did not start another transition, so the waiting trigger is
    // used here.
    Tick();
    EXPECT_EQ(State(), "Dead");
}

// --- Events ---

const char* kEvents = R"({"layers": [{"states": [{"name": "A", "length": 1, "loop": %LOOP%, "events": [
    {"time": 0.5, "functionName": "Say", "stringParameter": "hi"},
    {"time": 0.25, "functionName": "Hit"},
    {"time": 0, "functionName": "Count", "intParameter": 7}]}]}]})";

// Fills in the loop flag of the event controller. The mark must be present in the text: if find
// returned npos, replace would throw std::out_of_range.
std::string WithLoop(bool loop) {
    std::string s = kEvents;
    // 6 is the length of the mark "%LOOP%".
    s.replace(s.find("%LOOP%"), 6, loop ? "true" : "false");
    return s;
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsPassed) {
    Make(WithLoop(false));
    // Covers 0 to 0.125. The event at time 0 belongs to the first step, although the state starts
    // exactly on it.
    Tick();
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Count:7"}));
    // Ends exactly at 0.25, and an event at the end of a step already counts as passed.
    Tick();
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Count:7", "Hit"}));
    // Runs well beyond the one-second length. The held state passes 0.5 once and then rests at its
    // end, so nothing fires again.
    Tick(30);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Count:7", "Hit", "Say:hi"}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsOnEveryLoopInTimeOrder) {
    Make(WithLoop(true));
    // One large step must fire what many small ones would: 0, 0.25 and 0.5, then 1, 1.25 and 1.5,
    // then 2, 2.25 and 2.5. The controller lists its events in the opposite order, so the result
    // also shows that they are sorted by time.
    anim->Evaluate(2.5f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Count:7", "Hit", "Say:hi", "Count:7", "Hit", "Say:hi",
                                                     "Count:7", "Hit", "Say:hi"}));
    sink->calls.clear();
    // Goes from 2.5 to 3.0, where the one event in reach is the one at the start of the fourth
    // loop. Those at 2.5 fired in the step before and must not repeat.
    anim->Evaluate(0.5f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Count:7"}));
}

// Builds its own object because Make would add a plain EventSink, which would receive the events
// as well.
TEST_F(AnimatorTest, EventsReachDerivedComponentsAndMissingReceiversLogOnce) {
    testing_support::LogCapture log;
    EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(std::string(R"({"layers": [{"states": [{"name": "A",
        "loop": true, "events": [{"time": 0.5, "functionName": "Hit"}, {"time": 0.5, "functionName": "NobodyListens"}]}]}]})"),
                                                       controller));
    go = world.CreateGameObject("Hero");
    auto* derived = go->AddComponent<DerivedSink>();
    anim = go->AddComponent<Animator>();
    anim->runtimeAnimatorController = &controller;
    // Passes 0.5, 1.5 and 2.5. Both events come up three times; the one with a receiver is
    // delivered each time, the one without is logged a single time.
    anim->Evaluate(3.f);
    EXPECT_EQ(derived->calls, (std::vector<std::string>{"Hit", "Hit", "Hit"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'NobodyListens'"));
}

TEST_F(AnimatorTest, EventThatDeactivatesTheObjectStopsTheAnimatorAndRestoresDefaults) {
    Make(R"({"parameters": [{"name": "Hide", "type": "Trigger"}], "layers": [{"states": [
        {"name": "Shown", "transitions": [{"destinationState": "Hiding", "conditions": [{"parameter": "Hide", "mode": "If"}]}]},
        {"name": "Hiding", "length": 0.5,
         "tracks": [{"property": "CanvasGroupAlpha", "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]}],
         "events": [{"time": 0.5, "functionName": "DisableNow"}]}]}]})");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // The canvas group was added after the controller was attached. Rebinding before the first
    // frame lets the animator find it and take its alpha of 1 as the default to restore later.
    anim->Rebind();
    anim->SetTrigger("Hide");
    // Hiding is entered in the first frame and stands at 0.25 after the third, half way through
    // the fade from 1 to 0.
    Tick(3);
    EXPECT_EQ(State(), "Hiding");
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // The event time of 0.5 is reached in the second of these frames. The rest show that an
    // inactive object gets no further events.
    Tick(10);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"DisableNow"}));
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "defaults are written back on disable";

    // Reactivating starts the controller over: the first state is current again before another
    // frame has run, and the parameters are back at their defaults.
    go->SetActive(true);
    EXPECT_EQ(State(), "Shown");
    EXPECT_FALSE(anim->GetBool("Hide"));
}

// --- Tracks, blending and layers ---

struct InterpolationCase {
    // Goes into the JSON as it stands and serves as the test's name suffix too.
    const char* mode;
    float expectedX;  // at a quarter of a key span from 0 to 4
    friend void PrintTo(const InterpolationCase& c, std::ostream* os) { *os << c.mode; }
};

class AnimatorInterpolationTest : public AnimatorTest,
                                  public ::testing::WithParamInterface<InterpolationCase> {};

TEST_P(AnimatorInterpolationTest, KeysInterpolate) {
    Make(
        std::string(
            R"({"layers": [{"states": [{"name": "A", "tracks": [{"target": "Body", "property": "LocalPosition",
        "interpolation": ")") +
        GetParam().mode +
        R"(", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 2, 0]}]}]}]}]})");
    // Two frames reach 0.25, a quarter of the way between the keys at 0 and 1.
    Tick(2);
    EXPECT_NEAR(BodyX(), GetParam().expectedX, 1e-5f);
    // Runs to 2.75 seconds, far past the last key. All three modes must end on that key's value,
    // including Step, which returned the first one until then.
    Tick(20);
    EXPECT_EQ(body->transform().localPosition(), Vector3(4.f, 2.f, 0.f)) << "a held state keeps its last key";
}

// At t = 0.25 Linear gives 4 * 0.25 = 1. Smooth gives 4 * (3t² - 2t³) = 4 * 0.15625 = 0.625. Step
// keeps the first key's 0.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorInterpolationTest,
                         ::testing::Values(InterpolationCase{"Linear", 1.f},
                                           InterpolationCase{"Smooth", 0.625f},
                                           InterpolationCase{"Step", 0.f}),
                         [](const auto& p) { return p.param.mode; });

// A animates scale and rotation while B animates position, so no property is animated by both. In
// the blend, the state lacking a track contributes the property's default.
TEST_F(AnimatorTest, TransitionBlendsStatesAndUnanimatedPropertiesReturnToDefaults) {
    Make(R"({"parameters": [{"name": "Go", "type": "Trigger"}], "layers": [{"states": [
        {"name": "A", "transitions": [{"destinationState": "B", "duration": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}],
         "tracks": [{"target": "Body", "property": "LocalScale", "keys": [{"time": 0, "value": [3, 3, 3]}]},
                    {"target": "Body", "property": "LocalRotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]},
        {"name": "B", "tracks": [{"target": "Body", "property": "LocalPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}]}]})");
    body->transform().SetLocalPosition({2.f, 0.f, 0.f});
    // Makes the position set just above the default; the later expectations of 2 and 6 rest on it.
    anim->Rebind();
    Tick();
    EXPECT_EQ(body->transform().localScale(), Vector3(3.f));
    EXPECT_LT(engine::Quat::Angle(body->transform().localRotation(), engine::Quat::Euler(0.f, 90.f, 0.f)),
              0.01f);
    EXPECT_FLOAT_EQ(BodyX(), 2.f) << "a property no current state animates keeps its default";

    anim->SetTrigger("Go");
    Tick();   // the blend starts
    Tick(2);  // halfway
    // Half of the default 2 and half of B's 10 give 6. In the same way scale lies between A's 3
    // and the default 1, and rotation between 90 degrees and none.
    EXPECT_NEAR(BodyX(), 6.f, 1e-4f);
    EXPECT_NEAR(body->transform().localScale().x, 2.f, 1e-4f);
    EXPECT_NEAR(engine::Quat::Angle(body->transform().localRotation(), engine::Quat::identity), 45.f, 0.01f);
    Tick(2);
    EXPECT_EQ(State(), "B");
    EXPECT_FLOAT_EQ(BodyX(), 10.f);
    EXPECT_EQ(body->transform().localScale(), Vector3(1.f));
    EXPECT_LT(engine::Quat::Angle(body->transform().localRotation(), engine::Quat::identity), 0.01f);
}

// The upper layer is mixed over the result of the lower one by its weight: 2 + (10 - 2) * 0.5 = 6.
// Weight 1 replaces the lower value and weight 0 leaves it untouched.
TEST_F(AnimatorTest, LayerWeightBlendsOverLowerLayers) {
    Make(R"({"layers": [
        {"name": "Base", "states": [{"name": "A", "tracks": [{"target": "Body", "property": "LocalPosition", "keys": [{"time": 0, "value": [2, 0, 0]}]}]}]},
        {"name": "Over", "defaultWeight": 0.5, "states": [{"name": "O", "tracks": [{"target": "Body", "property": "LocalPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}]}]})");
    Tick();
    EXPECT_FLOAT_EQ(BodyX(), 6.f);
    anim->SetLayerWeight(1, 1.f);
    Tick();
    EXPECT_FLOAT_EQ(BodyX(), 10.f);
    anim->SetLayerWeight(1, 0.f);
    anim->SetLayerWeight(0, 0.f);  // the first layer always weighs 1
    Tick();
    EXPECT_FLOAT_EQ(BodyX(), 2.f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.f);
    // A layer of weight 0 still has a current state. The state also answers to its full name, the
    // layer's and its own joined by a dot.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Over.O"));
}

TEST_F(AnimatorTest, MaterialTrackWritesTheRenderersOwnCopyOnlyWhenItChangesTheColour) {
    Make(R"({"parameters": [{"name": "Flash", "type": "Trigger"}], "layers": [{"states": [
        {"name": "Idle", "transitions": [{"destinationState": "Flash", "conditions": [{"parameter": "Flash", "mode": "If"}]}]},
        {"name": "Flash", "tracks": [{"target": "Body", "property": "MaterialColor", "keys": [{"time": 0, "value": [0, 1, 0]}]},
                                     {"target": "Body", "property": "MaterialAlpha", "keys": [{"time": 0, "value": [0.5]}]}]}]}]})");
    engine::Material shared;
    shared.color = {1.f, 0.f, 0.f, 1.f};
    auto* renderer = body->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(&shared);
    // The renderer and its material arrived after the controller, so the red colour must be picked
    // up as the default before the first frame.
    anim->Rebind();
    // Idle has no tracks, so the animated colour and alpha are at their defaults here, equal to
    // what the shared material already holds.
    Tick(3);
    EXPECT_FALSE(renderer->hasOwnMaterial()) << "writing the default colour makes no copy";

    anim->SetTrigger("Flash");
    Tick();
    ASSERT_TRUE(renderer->hasOwnMaterial());
    // The two tracks each write a part of one colour, and neither may undo the other's. Once the
    // renderer has its own copy, sharedMaterial() gives that copy, so the shared original is
    // checked separately below.
    EXPECT_EQ(renderer->sharedMaterial()->color, (engine::Color{0.f, 1.f, 0.f, 0.5f}));
    EXPECT_EQ(shared.color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
}

TEST_F(AnimatorTest, ActiveTrackSwitchesAChild) {
    Make(R"({"layers": [{"states": [{"name": "Blink", "loop": true, "tracks": [{"target": "Body",
        "property": "Active", "interpolation": "Step", "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [1]}]}]}]}]})");
    // At 0.125 the step track still holds its first key, 0, which switches Body off.
    Tick();
    EXPECT_FALSE(body->activeSelf());
    // At 0.625 the second key applies. The track has to reach Body although Body is inactive at
    // this point.
    Tick(4);
    EXPECT_TRUE(body->activeSelf());
    // At 1.125 the loop has wrapped to 0.125, so the first key applies again.
    Tick(4);
    EXPECT_FALSE(body->activeSelf());
}

struct ClockCase {
    const char* name;
    engine::AnimatorUpdateMode mode;
    float timeScale;
    // Multiplies the animator's own time on top of the time scale. A negative value holds the
    // state where it is and does not play it backwards.
    float speed;
    float expectedTime;  // normalized, after four frames of kFrame
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

// Four frames are 0.5 seconds, and the state is 2 seconds long, so normal playback ends at a
// normalized time of 0.25. A time scale of 0.5 halves that and a speed of 2 doubles it.
TEST_P(AnimatorClockTest, AdvancesOnItsClock) {
    Make(R"({"layers": [{"states": [{"name": "A", "length": 2, "loop": true}]}]})");
    anim->updateMode = GetParam().mode;
    anim->speed = GetParam().speed;
    engine::Time::SetTimeScale(GetParam().timeScale);
    Tick(4);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, GetParam().expectedTime);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorClockTest,
    ::testing::Values(ClockCase{"Normal", engine::AnimatorUpdateMode::Normal, 1.f, 1.f, 0.25f},
                      ClockCase{"NormalPaused", engine::AnimatorUpdateMode::Normal, 0.f, 1.f, 0.f},
                      ClockCase{"NormalHalfTime", engine::AnimatorUpdateMode::Normal, 0.5f, 1.f, 0.125f},
                      ClockCase{"UnscaledWhilePaused", engine::AnimatorUpdateMode::UnscaledTime, 0.f, 1.f,
                                0.25f},
                      ClockCase{"DoubleSpeed", engine::AnimatorUpdateMode::Normal, 1.f, 2.f, 0.5f},
                      ClockCase{"NegativeSpeedHolds", engine::AnimatorUpdateMode::Normal, 1.f, -1.f, 0.f}),
    [](const auto& p) { return p.param.name; });

TEST_F(AnimatorTest, CopyAnimatesItsOwnHierarchy) {
    Make(R"({"layers": [{"states": [{"name": "A", "tracks": [{"target": "Body", "property": "LocalPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [8, 0, 0]}]}]}]}]})");
    // Brings the original to 0.5 seconds, so Body stands at x = 4 when the copy is made.
    Tick(4);
    engine::GameObject* copy = engine::Instantiate(*go);
    // The original goes on to 0.75 seconds and x = 6. The copy begins at time 0, not at the
    // original's 0.5, and reaches 0.25 seconds and x = 2. Wrong bindings would show up as two
    // animators moving one Body.
    Tick(2);
    EXPECT_FLOAT_EQ(BodyX(), 6.f);
    EXPECT_FLOAT_EQ(copy->Find("Body")->transform().localPosition().x, 2.f)
        << "the copy starts afresh on its own Body";
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
    Make(R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B", "length": 2}]}]})");
    // Takes effect without a frame in between, as the checks that follow directly show. The start
    // is a normalized 0.5, which is one second into this two-second state.
    anim->Play("B", -1, 0.5f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base.B"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    testing_support::LogCapture log;
    // An unknown state name is reported once and leaves the current state alone.
    anim->Play("Nowhere");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(State(), "B");
}

// --- Bad calls ---

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOncePerNameAndChangeNothing) {
    // The float starts at 2 so that an unwanted write, or a fall back to zero, can be told from an
    // untouched value.
    Make(
        R"({"parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 2}, {"name": "Go", "type": "Trigger"}],
        "layers": [{"states": [{"name": "A"}]}]})");
    ASSERT_EQ(anim->parameterCount(), 2u);
    EXPECT_EQ(anim->parameters()[0].nameHash, Animator::StringToHash("Speed"));
    testing_support::LogCapture log;
    // Repeats the same three bad calls, which must log in the first round alone. The frames in
    // between show that the record of reported names is not cleared as time advances.
    for (int i = 0; i < 3; ++i) {
        anim->SetFloat("UnknownSpeedOfA", 1.f);
        anim->SetTrigger("UnknownTriggerOfA");
        anim->SetBool("Speed", true);
        Tick();
    }
    // Reading an unknown parameter yields zero and adds no warning for a name already reported.
    EXPECT_EQ(anim->GetFloat("UnknownSpeedOfA"), 0.f);
    // Only a hash is passed, so there is no name to print and the message shows the hash instead.
    anim->SetInteger(Animator::StringToHash("UnknownCountOfA"), 3);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.f);
    // Three warnings come from the loop and one from the hashed call.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'UnknownSpeedOfA' does not exist."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'Speed' is not a bool or trigger."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'Hash "));
    EXPECT_FALSE(anim->GetBool("Go"));
}

// Several calls and two frames share a single warning, and the queries must cope with there being
// no layer 0.
TEST_F(AnimatorTest, AnimatorWithoutControllerWarnsOnceAndDoesNothing) {
    testing_support::LogCapture log;
    go = world.CreateGameObject("Empty");
    anim = go->AddComponent<Animator>();
    anim->SetTrigger("Show");
    anim->SetFloat("MoveSpeed", 1.f);
    Tick(2);
    EXPECT_EQ(anim->layerCount(), 0u);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace

namespace animator_test {

// Sets the frame's hand goals from its fields during the IK pass, and notes the layers it was called for.
class HandPlacer final : public engine::Behaviour, public engine::AnimatorIKListener {
public:
    using Bases = engine::BasesOf<HandPlacer, engine::Behaviour, engine::AnimatorIKListener>;
    // When false, the pass is still noted but sets no goals. A test can thus tell a pass without
    // goals from a pass that never ran.
    bool active = true;
    Vector3 goal{0.f};
    engine::Quaternion goalRotation = engine::Quat::identity;
    std::vector<int> layers;
    void OnAnimatorIK(int layerIndex) override {
        // Comes before the early return below, so that idle passes are counted as well.
        layers.push_back(layerIndex);
        if (!active) return;
        auto* a = GetComponent<engine::Animator>();
        // Weight 1 puts the hand fully on the goal. The weights fall back to 0 for the next pass,
        // so they are set again on each call together with the goal.
        a->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 1.f);
        a->SetIKRotationWeight(engine::AvatarIKGoal::RightHand, 1.f);
        a->SetIKPosition(engine::AvatarIKGoal::RightHand, goal);
        a->SetIKRotation(engine::AvatarIKGoal::RightHand, goalRotation);
    }
};

}  // namespace animator_test

namespace {

using animator_test::HandPlacer;

TEST_F(AnimatorTest, WeightParameterScalesALayerOverANodeAtRest) {
    Make(R"({"parameters": [{"name": "Ratio", "type": "Float"}], "layers": [
        {"name": "Base", "states": [{"name": "A"}]},
        {"name": "Shake", "weightParameter": "Ratio", "states": [{"name": "S", "tracks": [{"target": "Body",
            "property": "LocalPosition", "keys": [{"time": 0, "value": [4, 0, 0]}]}]}]}]})");
    // The track's value is 4 and Body rests at 0, so x is 4 times the ratio: 0.25 gives 1. A ratio
    // of 3 is limited to a weight of 1 and gives 4, not 12. The first element names its type, and
    // the braced ones after it convert to that.
    for (const auto& [ratio, x] : {std::pair{0.f, 0.f}, {0.25f, 1.f}, {1.f, 4.f}, {3.f, 4.f}}) {
        anim->SetFloat("Ratio", ratio);
        anim->SetLayerWeight(1, 0.5f);  // the parameter rules the layer
        Tick();
        EXPECT_FLOAT_EQ(BodyX(), x) << "ratio " << ratio;
        EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), std::min(ratio, 1.f));
    }
}

// No track animates Body here, so the hand's pose without IK is whatever the scene or game code
// last gave it. The animator must remember that pose and must not take its own IK result for it.
TEST_F(AnimatorTest, IKPassMovesTheHandToItsGoalOnlyWhileTheGoalIsSet) {
    Make(R"({"layers": [{"name": "Base", "states": [{"name": "A"}]},
        {"name": "Arms", "iKPass": true, "states": [{"name": "B"}]}]})");
    body->transform().SetLocalPosition({1.f, 2.f, 0.f});
    anim->rightHand = &body->transform();
    auto* placer = go->AddComponent<HandPlacer>();
    placer->goal = {5.f, 1.f, 3.f};
    placer->goalRotation = engine::Quat::Euler(0.f, 90.f, 0.f);
    Tick();
    // Layer 0 does not ask for an IK pass, so the listener is called for layer 1 and for nothing
    // else.
    EXPECT_EQ(placer->layers, std::vector<int>{1});
    EXPECT_EQ(body->transform().position(), placer->goal);
    EXPECT_LT(engine::Quat::Angle(body->transform().rotation(), placer->goalRotation), 0.01f);
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.f);

    // The goals hold for one pass: without them the hand is back in its animated pose.
    placer->active = false;
    Tick();
    EXPECT_EQ(body->transform().localPosition(), Vector3(1.f, 2.f, 0.f));
    EXPECT_LT(engine::Quat::Angle(body->transform().localRotation(), engine::Quat::identity), 0.01f);
    EXPECT_FLOAT_EQ(anim->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.f);

    // A pose that game code set in between is not undone; stopping the animator restores the IK'd hand.
    placer->active = true;
    Tick();
    // Written over the IK result of the previous frame. From here on this is the hand's own pose,
    // and the older (1, 2, 0) must not come back.
    body->transform().SetLocalPosition({7.f, 0.f, 0.f});
    placer->active = false;
    Tick();
    EXPECT_EQ(body->transform().localPosition(), Vector3(7.f, 0.f, 0.f));
    placer->active = true;
    Tick();
    // The hand is at its goal at this moment. Disabling puts back the pose from before the IK,
    // which is the one game code set.
    anim->SetEnabled(false);
    EXPECT_EQ(body->transform().localPosition(), Vector3(7.f, 0.f, 0.f));
}

// The hand and a goal are both in place, but no layer asks for IK, so the listener is not called
// and Body stays at its rest position.
TEST_F(AnimatorTest, NoIKPassWithoutAnIKLayer) {
    Make(R"({"layers": [{"states": [{"name": "A"}]}]})");
    anim->rightHand = &body->transform();
    auto* placer = go->AddComponent<HandPlacer>();
    placer->goal = {5.f, 0.f, 0.f};
    Tick();
    EXPECT_TRUE(placer->layers.empty());
    EXPECT_FLOAT_EQ(BodyX(), 0.f);
}

}  // namespace
