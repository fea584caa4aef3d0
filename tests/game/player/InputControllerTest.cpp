/*
 * Plays scripted touches through the world's input system and checks the exact events the input
 * controller sends. The controller gets its listener from the core's current game state, and here
 * that listener writes each event down as text. Frame clears that text, runs one tick and returns
 * what arrived, so a test reads as a list of touches and the events of the frame after each.
 */
#include "game/player/InputController.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/flow/CoreController.h"
#include "game/player/CamController.h"
#include "game/player/IInputsListener.h"
#include "game/player/Player.h"
#include "game/powers/PickupsController.h"
#include "game/progression/AppSettings.h"
#include "game/progression/SavedDataController.h"
#include "support/LogCapture.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace {

using namespace Tolvane;
using engine::Vector2;

/// Notes every event as "Down", "Move(x,y|ratio)", "Up" or "Cancel".
class ListenerLog final : public IInputsListener {
public:
    // Plain strings let a whole frame be compared at once, so an extra or missing event fails as
    // surely as a wrong one.
    std::vector<std::string> events;
    void InputDown() override { events.push_back("Down"); }
    void InputMove(const engine::Vector3& d, float ratio) override {
        // Two decimals: a stick of 0.375 is noted as 0.38. The z component is not recorded.
        events.push_back(fmt::format("Move({:.2f},{:.2f}|{:.2f})", d.x, d.y, ratio));
    }
    void InputUp() override { events.push_back("Up"); }
    void InputCancel() override { events.push_back("Cancel"); }
};

// A 1000-pixel-high screen: dead zone 20 px, full deflection at 100 px, follow limit 50 px.
class InputControllerTest : public ::testing::Test {
protected:
    InputControllerTest() {
        // The state hands out the listener on request, so replacing the state also replaces who
        // hears the input.
        playing.getInputsListenerFunc = [this]() -> IInputsListener* { return &listener; };
        touch.SetScreenSize({500.f, 1000.f});
        world.GetSystem<engine::InputSystem>().SetDriver(&touch);
        core = world.CreateGameObject("Core")->AddComponent<CoreController>();
        core->GameStateMachine.SetState(&playing);
        engine::GameObject* go = world.CreateGameObject("Input");
        // Inactive until the core and the ratios are set, so the controller does not wake without
        // them.
        go->SetActive(false);
        input = go->AddComponent<InputController>();
        input->core = core;
        // The ratios are taken of the height, 1000, and not of the width, 500: 0.02 gives 20 px.
        input->deadZoneRatio = 0.02f;
        input->maxScreenRatio = 0.1f;
        input->outsideDeadZoneRatio = 0.05f;
        go->SetActive(true);
    }
    /// Settings over a saved record kept in memory.
    AppSettings* Settings() {
        // The controller is not told about this object; a test that never calls this runs without
        // settings.
        engine::GameObject* go = world.CreateGameObject("Settings");
        go->SetActive(false);
        auto* settings = go->AddComponent<AppSettings>();
        settings->savedDataController = go->AddComponent<SavedDataController>();
        go->SetActive(true);
        return settings;
    }

    /// Runs one frame and returns the events it produced.
    std::vector<std::string> Frame() {
        // Cleared before the tick, so events sent outside Frame are lost. The result is a copy,
        // which the next call does not change.
        listener.events.clear();
        world.Tick(0.02f);
        return listener.events;
    }

    testing_support::LogCapture log;
    engine::World world;
    engine::TouchInput touch;
    GameStateType playing;
    ListenerLog listener;
    CoreController* core = nullptr;
    InputController* input = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(InputControllerTest, StickRatioGrowsFromTheDeadZoneToFullDeflection) {
    struct Case {
        float dx, dy;
        const char* expected;
    };
    // Beyond the dead zone the ratio is (distance - 20) / (100 - 20), held at 1, along the
    // finger's direction. For (36, 48) the distance is 60, the ratio 40 / 80 = 0.5 and the
    // direction (0.6, 0.8), which gives (0.30, 0.40). At 150 px the ratio would be above 1 and is
    // held there.
    const Case cases[] = {
        {20.f, 0.f, "Move(0.00,0.00|0.00)"},  // inside the dead zone: a zero vector every frame
        {0.f, 60.f, "Move(0.00,0.50|0.50)"},    {-100.f, 0.f, "Move(-1.00,0.00|1.00)"},
        {0.f, -150.f, "Move(0.00,-1.00|1.00)"}, {36.f, 48.f, "Move(0.30,0.40|0.50)"},
    };
    // With the on-screen joystick the reference stays put, so a held finger keeps its stick.
    Settings()->SetJoystickEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        touch.PointerDown({200.f, 300.f});
        EXPECT_EQ(Frame(), Events{"Down"});
        // From the second case on, this shows that the last stick does not leak into a new touch.
        EXPECT_EQ(input->lastMove(), Vector2(0.f));
        touch.PointerMove({200.f + c.dx, 300.f + c.dy});
        EXPECT_EQ(Frame(), Events{c.expected});
        EXPECT_EQ(Frame(), Events{c.expected}) << "a stationary finger keeps the stick";
        touch.PointerUp();
        EXPECT_EQ(Frame(), Events{"Up"});
        // The release ends the touch within the frame that reports Up, so the next frame is
        // already idle.
        EXPECT_FALSE(input->downValid());
        EXPECT_EQ(Frame(), Events{"Cancel"}) << "idle frames cancel";
    }
}

TEST_F(InputControllerTest, FollowModeDragsTheReferenceButTheFrameUsesTheFullDistance) {
    touch.PointerDown({100.f, 100.f});
    Frame();
    EXPECT_TRUE(input->followFinger) << "no joystick setting: follow mode";
    touch.PointerMove({180.f, 100.f});
    EXPECT_EQ(Frame(), Events{"Move(0.75,0.00|0.75)"});  // (80 - 20) / (100 - 20)
    // The finger is 80 px away and the limit is 50, so the reference is pulled 30 px towards it,
    // from 100 to 130. The event above was still worked out from the full 80.
    EXPECT_EQ(input->refMouse(), Vector2(130.f, 100.f));
    // From the moved reference the same finger gives (50 - 20) / 80 = 0.375.
    EXPECT_EQ(Frame(), Events{"Move(0.38,0.00|0.38)"});  // 50 px now, within the limit: no move
    EXPECT_EQ(input->refMouse(), Vector2(130.f, 100.f));
}

TEST_F(InputControllerTest, WithTheJoystickShownTheReferenceStays) {
    AppSettings* settings = Settings();
    settings->SetJoystickEnabled(true);
    touch.PointerDown({100.f, 100.f});
    Frame();
    EXPECT_FALSE(input->followFinger);
    // Distances of 200, 600 and 500 px, far beyond the 50 px limit that would drag the reference
    // in follow mode. The last two also lie outside the 500 px wide screen.
    for (float x : {300.f, 700.f, -400.f}) {
        touch.PointerMove({x, 100.f});
        Frame();
        EXPECT_EQ(input->refMouse(), Vector2(100.f, 100.f));
    }
    EXPECT_TRUE(settings->savedDataController->SavedData().joystickEnabled) << "stored at once";
}

TEST_F(InputControllerTest, PauseOrFocusCancelsTheDragUntilANewTouch) {
    // Both interruptions run on the same fixture, so the second round also shows that a fresh
    // touch works after the first.
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "focus");
        touch.PointerDown({100.f, 100.f});
        Frame();
        touch.PointerMove({160.f, 100.f});
        Frame();
        // The notice cancels, then the frame sees the touch the system cancelled.
        pause ? touch.SetPaused(true) : touch.SetFocused(false);
        // Frame empties the list before it ticks, so both events come from within the tick: the
        // notice is delivered there and not by the SetPaused or SetFocused call.
        EXPECT_EQ(Frame(), (Events{"Cancel", "Cancel"}));
        EXPECT_FALSE(input->downValid());
        pause ? touch.SetPaused(false) : touch.SetFocused(true);
        touch.PointerMove({170.f, 100.f});
        // Coming back sends a notice as well, hence two events again. The frame after it has one.
        EXPECT_EQ(Frame(), (Events{"Cancel", "Cancel"}));
        EXPECT_EQ(Frame(), Events{"Cancel"}) << "the held finger does not resume the drag";
        touch.PointerUp();
        EXPECT_EQ(Frame(), Events{"Cancel"});
        // The stick from before the interruption: 60 px gives (60 - 20) / 80 = 0.5. The later move
        // to 170 left no trace.
        EXPECT_EQ(input->lastMove(), Vector2(0.5f, 0.f)) << "kept while idle";
    }
}

TEST_F(InputControllerTest, TouchesThatBeginOnTheInterfaceAreSwallowed) {
    // Left half: a button; top right: a blocker; bottom right: a plain picture.
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Anchors are fractions of the canvas, and a zero size delta makes the rectangle fill them
    // exactly. On 500 x 1000 the button covers x 0 to 250, the blocker x 250 to 500 with y from
    // 500 up, and the picture the part below it.
    const auto area = [&](const char* name, Vector2 min, Vector2 max) {
        engine::GameObject* go = world.CreateGameObject(name, &canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin(min);
        rt->SetAnchorMax(max);
        rt->SetSizeDelta(Vector2(0.f));
        // All three areas carry an image, so what sets the picture apart is the lack of a button
        // or blocker.
        go->AddComponent<engine::Image>();
        return go;
    };
    area("Button", {0.f, 0.f}, {0.5f, 1.f})->AddComponent<engine::Button>();
    area("Blocker", {0.5f, 0.5f}, {1.f, 1.f})->AddComponent<Pelk::Toolkit::UIInputBlocker>();
    area("Picture", {0.5f, 0.f}, {1.f, 0.5f});
    // Must match the size given to the touch driver, or a touch would land on a different area
    // than its pixels suggest.
    world.GetSystem<engine::UISystem>().SetScreenSize({500.f, 1000.f});

    // The first point lies on the button, the second on the blocker. The 50 px moves stay inside
    // the same area.
    for (Vector2 at : {Vector2(100.f, 500.f), Vector2(400.f, 800.f)}) {
        touch.PointerDown(at);
        EXPECT_EQ(Frame(), Events{"Cancel"});
        touch.PointerMove(at + Vector2(50.f, 0.f));
        EXPECT_EQ(Frame(), Events{"Cancel"});
        touch.PointerUp();
        EXPECT_EQ(Frame(), Events{"Cancel"});
        EXPECT_FALSE(input->downValid());
    }
    touch.PointerDown({400.f, 200.f});
    EXPECT_EQ(Frame(), Events{"Down"}) << "a picture without a button does not block";
}

TEST_F(InputControllerTest, WithoutAListenerTheStateStillChanges) {
    // No getInputsListenerFunc is set, so this state offers nobody to notify.
    GameStateType menu;
    core->GameStateMachine.SetState(&menu);
    touch.PointerDown({10.f, 10.f});
    EXPECT_EQ(Frame(), Events{});
    // The touch is still tracked: it counts as valid and its reference is stored.
    EXPECT_TRUE(input->downValid());
    EXPECT_EQ(input->refMouse(), Vector2(10.f, 10.f));
}

TEST_F(InputControllerTest, AFullDeflectionInsideTheDeadZoneIsAllOrNothing) {
    // Both limits are now 20 px, so the usual range between them is empty and the ratio cannot be
    // a division by it. The result is a step: 0 at 10 px, 1 at 30 px.
    input->maxScreenRatio = input->deadZoneRatio;
    touch.PointerDown({0.f, 0.f});
    Frame();
    touch.PointerMove({10.f, 0.f});
    EXPECT_EQ(Frame(), Events{"Move(0.00,0.00|0.00)"});
    touch.PointerMove({30.f, 0.f});
    EXPECT_EQ(Frame(), Events{"Move(1.00,0.00|1.00)"});
}

}  // namespace
