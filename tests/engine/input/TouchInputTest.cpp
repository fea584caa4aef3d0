/*
 * Checks how pointer, stick, pause and focus events become one touch state per frame, and how
 * InputSystem passes those frames on. The phase cases feed events to a TouchInput, read a frame
 * after each group and compare the frames as short strings. The InputSystem tests drive a World
 * instead: each Tick reads one frame from the driver, publishes it through the static Input
 * functions, records it and sends notices to behaviours.
 */
#include "engine/input/TouchInput.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::TouchInput;
using engine::TouchPhase;
using engine::Vector2;

/// "-" without a touch, else "<phase>@x,y".
std::string Describe(const engine::InputFrame& f) {
    if (!f.hasTouch) return "-";
    // Indexed by the numeric value of the phase, so the names must stay in the order of the
    // TouchPhase values.
    static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return fmt::format("{}@{:g},{:g}", kNames[static_cast<int>(f.touch.phase)], f.touch.position.x,
                       f.touch.position.y);
}

// The lists frames and expected must have the same length, since each read adds one string to the
// result.
struct PhaseCase {
    const char* name;
    /// Events before each frame; one entry per frame read.
    std::vector<std::function<void(TouchInput&)>> frames;
    std::vector<std::string> expected;
    friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFingerBetweenFrames) {
    TouchInput input;
    // Sets the scale for the stick cases: the virtual finger starts from the centre of this screen
    // and moves by a share of its height.
    input.SetScreenSize({1000.f, 2000.f});
    engine::InputFrame frame;
    std::vector<std::string> seen;
    for (const auto& events : GetParam().frames) {
        // An entry may be an empty function, meaning a frame without events; calling it would
        // throw std::bad_function_call.
        if (events) events(input);
        input.ReadFrame(frame);
        seen.push_back(Describe(frame));
    }
    EXPECT_EQ(seen, GetParam().expected);
}

const auto kNothing = std::function<void(TouchInput&)>{};
// The helpers return lambdas that run long after the call, so the coordinates are captured by
// value.
auto Down(float x, float y) {
    return [=](TouchInput& i) { i.PointerDown({x, y}); };
}
auto Move(float x, float y) {
    return [=](TouchInput& i) { i.PointerMove({x, y}); };
}
auto Up() {
    return [](TouchInput& i) { i.PointerUp(); };
}
auto Stick(float x, float y) {
    return [=](TouchInput& i) { i.SetStick({x, y}); };
}

// A pause cancels the touch, and the finger still held at the resume is ignored until it lifts and
// presses again. Half a stick deflection is 0.5 x 300 = 150 pixels, hence y = 850. In the last
// case the stick stays deflected under the pointer, so lifting the pointer moves the same touch
// back to (800, 1000) instead of ending it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(
        PhaseCase{"PressHoldDragRelease",
                  {Down(10, 20), kNothing, Move(30, 20), kNothing, Up(), kNothing},
                  {"Began@10,20", "Stationary@10,20", "Moved@30,20", "Stationary@30,20", "Ended@30,20", "-"}},
        PhaseCase{"TapWithinOneFrameStillBegins",
                  {[](TouchInput& i) {
                       // One frame can report only one phase, so the lift is held back: this frame
                       // says Began, the next one Ended, and neither is lost.
                       i.PointerDown({5, 5});
                       i.PointerUp();
                   },
                   kNothing, kNothing},
                  {"Began@5,5", "Ended@5,5", "-"}},
        PhaseCase{"LiftAndPressWithinOneFrameEndsThenBegins",
                  {Down(1, 1),
                   [](TouchInput& i) {
                       // The lift is reported first, at the old position; the new press waits for
                       // the following frame, so the two touches are not merged into one move.
                       i.PointerUp();
                       i.PointerDown({9, 9});
                   },
                   kNothing, kNothing},
                  {"Began@1,1", "Ended@1,1", "Began@9,9", "Stationary@9,9"}},
        PhaseCase{"PauseCancelsAndTheHeldFingerNeedsALift",
                  {Down(1, 1), [](TouchInput& i) { i.SetPaused(true); }, Move(2, 2),
                   [](TouchInput& i) { i.SetPaused(false); }, Up(), Down(3, 3)},
                  {"Began@1,1", "Canceled@1,1", "-", "-", "-", "Began@3,3"}},
        PhaseCase{"FocusLossCancels",
                  {Down(1, 1), [](TouchInput& i) { i.SetFocused(false); }, kNothing},
                  {"Began@1,1", "Canceled@1,1", "-"}},
        PhaseCase{
            "StickMovesAVirtualFingerAroundTheCentre",
            {Stick(1, 0), kNothing, Stick(0, -0.5f), Stick(3, 4), Stick(0, 0), kNothing},
            // Centre (500, 1000), full deflection 0.15 x 2000 = 300 pixels; (3, 4) is cut to (0.6, 0.8). The
            // finger goes down at the centre and moves out on the next frame.
            {"Began@500,1000", "Moved@800,1000", "Moved@500,850", "Moved@680,1240", "Ended@680,1240", "-"}},
        PhaseCase{"AKeyTappedWithinOneFrameBeginsAndEndsAtTheCentre",
                  {[](TouchInput& i) {
                       // The deflection is over before a second frame is read, so the finger never
                       // gets to (500, 1300) and ends where it began.
                       i.SetStick({0, 1});
                       i.SetStick({0, 0});
                   },
                   kNothing},
                  {"Began@500,1000", "Ended@500,1000"}},
        PhaseCase{
            "PointerWinsOverTheStick",
            {Stick(1, 0), Down(10, 10), kNothing, Up(), kNothing},
            {"Began@500,1000", "Moved@10,10", "Stationary@10,10", "Moved@800,1000", "Stationary@800,1000"}}));

// The back key is reported in the frame it was released in, and only then; it is no application notice.
TEST(InputSystem, TheBackKeyLastsOneFrame) {
    engine::World world;
    TouchInput keys;
    world.GetSystem<engine::InputSystem>().SetDriver(&keys);
    // Sent before the first Tick, so that Tick's frame carries it; the second Tick must read a
    // frame without it.
    keys.BackReleased();
    world.Tick(1.f / 60.f);
    EXPECT_TRUE(engine::Input::backReleased());
    world.Tick(1.f / 60.f);
    EXPECT_FALSE(engine::Input::backReleased());
    // The driver is declared after the world and is destroyed first, so it is detached while it
    // still exists.
    world.GetSystem<engine::InputSystem>().SetDriver(nullptr);
}

TEST(InputSystem, PublishesTheFrameRecordsItAndSendsApplicationNotices) {
    // Logs notices in the order they arrive. The focus handler is there so that a stray focus
    // notice would show up in the log.
    struct PauseProbe : engine::Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    };
    engine::World world;
    auto* probe = world.CreateGameObject("Probe")->AddComponent<PauseProbe>();
    // The script is called with the frame number, counted from 0, and its events belong to that
    // same frame.
    engine::ScriptedInput input([](std::int64_t frame, engine::ScriptedInput& i) {
        if (frame == 0) i.PointerDown({4, 8});
        if (frame == 1) {
            // Paused and resumed before the frame is read: the final state is the same as before,
            // so noticing the pause depends on the events and not on comparing states.
            i.SetPaused(true);
            i.SetPaused(false);
        }
    });
    std::vector<engine::RecordedFrame> recording;
    auto& system = world.GetSystem<engine::InputSystem>();
    system.SetDriver(&input);
    system.SetRecorder(&recording);

    world.Tick(0.02f);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, Vector2(4.f, 8.f));
    // Only one touch exists, so index 1 is out of range and must give a touch at the origin.
    EXPECT_EQ(engine::Input::GetTouch(1).position, Vector2(0.f));
    world.Tick(0.03f);
    // The short pause still cancels the touch, although the input is running again by the time the
    // frame is read.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Canceled);
    world.Tick(0.02f);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_EQ(engine::Input::GetTouch(0).position, Vector2(0.f));

    // Both notices arrive, pause before resume, and no focus notice comes with them.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume"}));
    ASSERT_EQ(recording.size(), 3u);
    EXPECT_FLOAT_EQ(recording[1].dt, 0.03f);
    // The events are bit flags, so a single frame can carry both the pause and the resume.
    EXPECT_EQ(recording[1].input.appEvents, engine::InputFrame::APP_PAUSED | engine::InputFrame::APP_RESUMED);
    EXPECT_EQ(input.framesRead(), 3);
}

}  // namespace
