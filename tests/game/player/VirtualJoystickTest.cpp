/*
 * Drives a virtual joystick with simulated touches and checks where its base, knob and arrow end
 * up on the canvas. The fixture wires a touch driver, an input controller and a small canvas
 * together, with screen and canvas of equal size so that pixels and canvas units match. The
 * joystick object stays inactive until a test calls Start, which leaves room to change its
 * settings first. After that a touch takes effect with the next world tick, so the tests tick
 * between a touch and the check of its result.
 */
#include "game/player/VirtualJoystick.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/AIDef.h"
#include "game/flow/CoreController.h"
#include "game/player/CamController.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/powers/PickupsController.h"
#include "support/LogCapture.h"

namespace {

using namespace Tolvane;
using engine::Vector2;
using engine::Vector3;

// The angle runs counterclockwise from the right and is positive above the axis. Length plays no
// part, as {0.3, 0.3} gives 45. Two edges are fixed: straight left is 180 and not -180, and the
// zero vector gives 0.
TEST(VirtualJoystickArrow, SignedAngleFromTheRight) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    for (const Case& c :
         {Case{{1.f, 0.f}, 0.f}, Case{{0.f, 1.f}, 90.f}, Case{{0.f, -1.f}, -90.f}, Case{{-1.f, 0.f}, 180.f},
          Case{{0.3f, 0.3f}, 45.f}, Case{{-0.5f, -0.5f}, -135.f}, Case{{0.f, 0.f}, 0.f}}) {
        EXPECT_NEAR(VirtualJoystick::SignedArrowAngle(c.v), c.degrees, 1e-4f) << c.v.x << ", " << c.v.y;
    }
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A 500 x 1000 screen showing a canvas of the same reference size (scale 1); full deflection at 100 px.
class VirtualJoystickTest : public ::testing::Test {
protected:
    VirtualJoystickTest() {
        // The touch driver and the UI system get the same screen size. If they differed, a touch
        // position would no longer match the canvas position expected in the tests.
        touch.SetScreenSize({500.f, 1000.f});
        world.GetSystem<engine::InputSystem>().SetDriver(&touch);
        world.GetSystem<engine::UISystem>().SetScreenSize({500.f, 1000.f});
        input = world.CreateGameObject("Input")->AddComponent<InputController>();
        input->outsideDeadZoneRatio = 1.f;
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {500.f, 1000.f};
        engine::GameObject* go = world.CreateGameObject("Joystick", &canvas->transform());
        // Switched off before the component is added, so the fields set below, and those a test
        // changes later, are in place when Start activates the object.
        go->SetActive(false);
        stick = go->AddComponent<VirtualJoystick>();
        stick->inputController = input;
        // The base is 120 units high and sits 300 below the canvas centre. Its half height of 60
        // is the knob's travel unless realSize is set.
        stick->joystick = Rect(go, {0.f, -300.f}, 120.f);
        stick->tip = Rect(world.CreateGameObject("Tip", &go->transform()), {0.f, 0.f}, 40.f);
        stick->fx = Rect(world.CreateGameObject("Arrow", &go->transform()), {0.f, 0.f}, 60.f);
    }
    // Adds a square RectTransform to the object, with both sides equal to size.
    static engine::RectTransform* Rect(engine::GameObject* go, Vector2 at, float size) {
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(Vector2(size));
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // Call this once the test has set its fields. The layout runs before the first tick, so the
    // stick's rects have their sizes by then.
    void Start() {
        stick->gameObject()->SetActive(true);
        world.GetSystem<engine::UISystem>().Layout();
        world.Tick(0.02f);
    }
    Vector3 TipAt() const { return stick->tip->transform()->localPosition(); }
    Vector3 BaseAt() const { return stick->joystick->transform()->localPosition(); }

    testing_support::LogCapture log;
    engine::World world;
    engine::TouchInput touch;
    InputController* input = nullptr;
    VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, KnobAndArrowFollowTheStick) {
    Start();
    EXPECT_FLOAT_EQ(stick->radius(), 60.f) << "half the authored height";
    EXPECT_FALSE(stick->fx->gameObject()->activeSelf());

    touch.PointerDown({250.f, 500.f});
    world.Tick(0.02f);
    // The press and the move are separated by a tick, so the press fixes the reference point
    // before the finger leaves it.
    touch.PointerMove({250.f, 560.f});  // (60 - 20) / (100 - 20): ratio 0.5, straight up
    world.Tick(0.02f);
    // The ratio of 0.5 times the radius of 60 puts the knob 30 units up.
    ExpectNear(TipAt(), {0.f, 30.f, 0.f});
    ASSERT_TRUE(stick->fx->gameObject()->activeSelf());
    // The arrow's own right axis must point up, which is a turn of 90 degrees.
    ExpectNear(stick->fx->transform()->localRotation() * engine::Vec3::right, {0.f, 1.f, 0.f});

    touch.PointerUp();
    world.Tick(0.02f);
    ExpectNear(TipAt(), engine::Vec3::zero);
    // The arrow shows only while the stick is deflected: it was off before the touch and is off
    // again after the release.
    EXPECT_FALSE(stick->fx->gameObject()->activeSelf());
}

TEST_F(VirtualJoystickTest, RealSizeAndTheBaseUnderTheFinger) {
    stick->realSize = true;
    stick->tipRadius = 10.f;
    stick->matchFingerPos = true;
    stick->comeBackOnRelease = true;
    Start();
    EXPECT_FLOAT_EQ(stick->radius(), 100.f) << "0.1 canvas heights";
    // The expected 210 equals twice the radius of 100 plus the tipRadius of 10, in place of the
    // authored size of 120.
    EXPECT_NEAR(stick->joystick->rect().width, 210.f, 1e-3f);
    // Read after Start, so it is the laid-out position that the base must come back to on release.
    const Vector3 authored = BaseAt();

    touch.PointerDown({400.f, 250.f});
    world.Tick(0.02f);
    // The touch at {400, 250} less the screen centre {250, 500} gives {150, -250}.
    ExpectNear(BaseAt(), {150.f, -250.f, 0.f});  // the reference point, from the canvas centre
    touch.PointerUp();
    world.Tick(0.02f);
    ExpectNear(BaseAt(), authored);
}

}  // namespace
