/*
 * Checks which elements a screen point hits, in what order, and what buttons, toggles and sliders
 * do with a pointer. The layered scene stacks four images over the screen's centre; raycast tests
 * compare the names found there, and pointer tests feed positions with a pressed flag to the event
 * system. That system remembers the press between calls, so the order of calls matters: press,
 * optional moves, release. One test goes through the input system and world ticks instead.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/TouchInput.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIScene.h"

namespace {

using engine::Vector2;
using ui_test::UIScene;

const Vector2 kScreen{1080.f, 1920.f};
const Vector2 kCentre{540.f, 960.f};

// Back (full screen) > Panel (400) > Icon (100), then Overlay (200), a later sibling of Back.
struct LayeredScene : UIScene {
    LayeredScene() {
        canvas = Canvas();
        // Anchors from 0 to 1 with no sizeDelta stretch Back over the whole canvas.
        back = Element(canvas, "Back", {0.f, 0.f}, {1.f, 1.f}, Vector2(0.5f), {0.f, 0.f}, {0.f, 0.f})
                   ->gameObject()
                   ->AddComponent<engine::Image>();
        panel = Box(back->gameObject(), "Panel", {0.f, 0.f}, Vector2(400.f));
        icon = Box(panel->gameObject(), "Icon", {0.f, 0.f}, Vector2(100.f));
        overlay = Box(canvas, "Overlay", {0.f, 0.f}, Vector2(200.f));
        // At this size one canvas unit is one pixel, so the offsets in the tests can be read
        // straight against the element sizes.
        ui().SetScreenSize(kScreen);
    }
    // Returns the hit names in the order the raycast gives them. Tests move or switch off elements
    // and call this directly, with no Layout call in between.
    std::vector<std::string> HitsAt(Vector2 point) {
        std::vector<engine::UIRaycastResult> results;
        ui().RaycastAll(point, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.gameObject->name);
        return names;
    }
    engine::GameObject* canvas;
    engine::Image *back, *panel, *icon, *overlay;
};

using Names = std::vector<std::string>;

TEST(UIRaycastTest, HitsComeNearestFirst) {
    LayeredScene s;
    // The reverse of drawing order: a child comes before its parent, and a later sibling before an
    // earlier one with all its descendants.
    EXPECT_EQ(s.HitsAt(kCentre), (Names{"Overlay", "Icon", "Panel", "Back"}));
    // 150 to the right is past Overlay's half width of 100 and Icon's 50, but within Panel's 200.
    EXPECT_EQ(s.HitsAt(kCentre + Vector2(150.f, 0.f)), (Names{"Panel", "Back"}));
    EXPECT_EQ(s.HitsAt(kCentre + Vector2(200.f, 200.f)), (Names{"Panel", "Back"})) << "edges count as inside";
    EXPECT_EQ(s.HitsAt({5.f, 5.f}), (Names{"Back"}));
    EXPECT_EQ(s.HitsAt({-5.f, 5.f}), Names{});
}

TEST(UIRaycastTest, LaterCanvasOrHigherSortingOrderComesFirst) {
    LayeredScene s;
    engine::GameObject* popup = s.Canvas("Popup", 5);
    s.Box(popup, "Dialog", {0.f, 0.f}, Vector2(50.f));
    // Created last yet hit last: the sorting order of -1 counts before the order of creation.
    engine::GameObject* under = s.Canvas("Under", -1);
    s.Box(under, "Floor", {0.f, 0.f}, Vector2(50.f));
    EXPECT_EQ(s.HitsAt(kCentre), (Names{"Dialog", "Overlay", "Icon", "Panel", "Back", "Floor"}));
    // Disabling the Canvas component takes its whole content out of the raycast, though the
    // objects stay active.
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(s.HitsAt(kCentre), (Names{"Overlay", "Icon", "Panel", "Back", "Floor"}));
}

// One change to the layered scene and the hits then expected at the centre, where all four images
// overlap. Each expected list is therefore the full order with some names removed.
struct BlockCase {
    const char* name;
    std::function<void(LayeredScene&)> setup;
    Names expected;
    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class UIRaycastBlockingTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(UIRaycastBlockingTest, GroupsAndFlagsDecideWhatIsHit) {
    LayeredScene s;
    GetParam().setup(s);
    EXPECT_EQ(s.HitsAt(kCentre), GetParam().expected);
}

// Puts a group on the graphic's own object, where it governs that graphic and those below it.
engine::CanvasGroup* Group(engine::Graphic* g) {
    return g->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Opacity does not decide hits: neither a group nor a colour with alpha 0 lets the pointer
// through, although a group at 0 removes its graphic from the draw list. Clearing raycastTarget
// drops one graphic and keeps its parent, while an inactive object takes its children along.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIRaycastBlockingTest,
    ::testing::Values(BlockCase{"GroupNotBlocking",
                                [](LayeredScene& s) { Group(s.panel)->blocksRaycasts = false; },
                                {"Overlay", "Back"}},
                      BlockCase{"InvisibleGroupStillBlocks",
                                [](LayeredScene& s) { Group(s.panel)->alpha = 0.f; },
                                {"Overlay", "Icon", "Panel", "Back"}},
                      BlockCase{"ChildGroupIgnoresParentGroups",
                                [](LayeredScene& s) {
                                    // This alone would remove Panel and Icon. Icon's group then
                                    // cuts itself off from the groups above, so Icon returns and
                                    // Panel stays out.
                                    Group(s.panel)->blocksRaycasts = false;
                                    Group(s.icon)->ignoreParentGroups = true;
                                },
                                {"Overlay", "Icon", "Back"}},
                      BlockCase{"NestedGroupCannotUndoParent",
                                [](LayeredScene& s) {
                                    // A block set to false higher up wins over true below it, so
                                    // Back, Panel and Icon all go. Overlay is Back's sibling and
                                    // is unaffected.
                                    Group(s.back)->blocksRaycasts = false;
                                    Group(s.icon)->blocksRaycasts = true;
                                },
                                {"Overlay"}},
                      BlockCase{"DisabledGroupHasNoEffect",
                                [](LayeredScene& s) {
                                    auto* g = Group(s.panel);
                                    g->blocksRaycasts = false;
                                    g->SetEnabled(false);
                                },
                                {"Overlay", "Icon", "Panel", "Back"}},
                      BlockCase{"NotARaycastTarget",
                                [](LayeredScene& s) { s.icon->raycastTarget = false; },
                                {"Overlay", "Panel", "Back"}},
                      BlockCase{"DisabledGraphic",
                                [](LayeredScene& s) { s.overlay->SetEnabled(false); },
                                {"Icon", "Panel", "Back"}},
                      BlockCase{"InactiveSubtree",
                                [](LayeredScene& s) { s.panel->gameObject()->SetActive(false); },
                                {"Overlay", "Back"}},
                      BlockCase{"TransparentGraphicIsHit",
                                [](LayeredScene& s) { s.overlay->color.a = 0.f; },
                                {"Overlay", "Icon", "Panel", "Back"}}),
    [](const auto& p) { return p.param.name; });

TEST(UIRaycastTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    LayeredScene s;
    s.overlay->gameObject()->SetActive(false);
    engine::Image* bar = s.Box(s.canvas, "Bar", {0.f, 0.f}, {300.f, 20.f});
    engine::Transform& t = bar->gameObject()->transform();
    t.SetLocalEulerAngles({0.f, 0.f, 90.f});
    // Turned upright, the 300 x 20 bar reaches 150 above the centre but just 10 to either side, so
    // 140 up hits it and 140 to the right falls through to Panel.
    EXPECT_EQ(s.HitsAt(kCentre + Vector2(0.f, 140.f)).front(), "Bar");
    EXPECT_EQ(s.HitsAt(kCentre + Vector2(140.f, 0.f)).front(), "Panel");
    // Scale applies along the bar's own x axis, before the rotation: it is now 600 long and
    // reaches 300 up.
    t.SetLocalScale({2.f, 1.f, 1.f});
    EXPECT_EQ(s.HitsAt(kCentre + Vector2(0.f, 290.f)).front(), "Bar");
}

// --- Pointer events ---

struct PointerScene : LayeredScene {
    // Turns Overlay into a button and lays a label over its middle, so a press at the centre meets
    // the label before the button.
    PointerScene() {
        button = overlay->gameObject()->AddComponent<engine::Button>();
        // Captures this, so the scene has to stay where it was built: a copy's listener would
        // still count on the first one.
        button->onClick.AddListener([this] { ++clicks; });
        label = Box<engine::Text>(overlay->gameObject(), "Label", {0.f, 0.f}, {180.f, 40.f});
    }
    // Two calls stand for two frames, the pointer down in the first and up in the second.
    void Tap(Vector2 down, Vector2 up) {
        events.ProcessPointer(world, down, true);
        events.ProcessPointer(world, up, false);
    }
    // The base class is built before this initializer runs, so world already exists here.
    engine::EventSystem& events = engine::EventSystem::In(world);
    engine::Button* button;
    engine::Text* label;
    int clicks = 0;
};

TEST(UIPointerTest, ButtonClicksWhenPressedAndReleasedOverIt) {
    PointerScene s;
    s.Tap(kCentre, kCentre + Vector2(90.f, 0.f));
    EXPECT_EQ(s.clicks, 1) << "the press on the label reached its parent button";
    // 150 lies outside the button's half width of 100, over Panel.
    s.Tap(kCentre, kCentre + Vector2(150.f, 0.f));
    EXPECT_EQ(s.clicks, 1) << "released off the button";
    s.Tap(kCentre + Vector2(150.f, 0.f), kCentre);
    EXPECT_EQ(s.clicks, 1) << "pressed off the button";
    s.events.ProcessPointer(s.world, kCentre, true);
    // The object that handles the press, not the label the raycast found first.
    EXPECT_EQ(s.events.pressedObject(), s.button->gameObject());
    s.events.ProcessPointer(s.world, kCentre, true);
    s.events.ProcessPointer(s.world, kCentre, false);
    EXPECT_EQ(s.clicks, 2) << "holding over several frames is one click";
}

// The event system takes each frame's first touch from the input layer as its pointer, so a touch
// through the world's input (a driver, as a player's finger or a script) clicks a button.
TEST(UIPointerTest, TheFramesTouchIsThePointer) {
    PointerScene s;
    engine::TouchInput finger;
    finger.SetScreenSize(kScreen);
    s.world.GetSystem<engine::InputSystem>().SetDriver(&finger);
    finger.PointerDown(kCentre);
    // The touch reaches the event system during the tick, so down and up each get a tick of their
    // own.
    s.world.Tick(1.f / 60.f);
    EXPECT_EQ(s.events.pressedObject(), s.button->gameObject());
    finger.PointerUp();
    s.world.Tick(1.f / 60.f);
    EXPECT_EQ(s.clicks, 1);
    // The finger is destroyed before the scene, as it was declared later; detaching it keeps the
    // input system from holding a dead pointer.
    s.world.GetSystem<engine::InputSystem>().SetDriver(nullptr);
}

TEST(UIPointerTest, ButtonThatCannotBeUsedStillTakesThePointer) {
    PointerScene s;
    int backClicks = 0;
    auto* backButton = s.back->gameObject()->AddComponent<engine::Button>();
    backButton->onClick.AddListener([&backClicks] { ++backClicks; });
    // Set on the group rather than the button, which shows that IsInteractable also looks at the
    // groups.
    s.overlay->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
    s.Tap(kCentre, kCentre);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(backClicks, 0) << "the click does not fall through to what lies behind";
    EXPECT_FALSE(s.button->IsInteractable());
    // With both flags true again, the disabled component is the one remaining reason for the false
    // below.
    s.button->interactable = true;
    s.overlay->GetComponent<engine::CanvasGroup>()->interactable = true;
    s.button->SetEnabled(false);
    EXPECT_FALSE(s.button->IsInteractable());
}

TEST(UIPointerTest, ToggleFlipsAndShowsItsCheckMark) {
    PointerScene s;
    auto* toggle = s.icon->gameObject()->AddComponent<engine::Toggle>();
    // The check mark covers Icon's centre, so the first tap lands on it and reaches the toggle on
    // its parent. Once it is hidden, the second tap lands on Icon itself.
    engine::Image* check = s.Box(s.icon->gameObject(), "Check", {0.f, 0.f}, Vector2(40.f));
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    s.overlay->gameObject()->SetActive(false);
    s.Tap(kCentre, kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    s.Tap(kCentre, kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // Changes the state without calling the listener, so the list below still has two entries.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(UIPointerTest, SliderFollowsPressAndDrag) {
    LayeredScene s;
    s.overlay->gameObject()->SetActive(false);
    // A 400-wide slider over the panel, its fill and handle inside a full-size area.
    auto* slider = s.panel->gameObject()->AddComponent<engine::Slider>();
    // Area, Fill and Handle carry no graphic, so presses land on Panel, which holds the slider.
    engine::RectTransform* area = s.Element(s.panel->gameObject(), "Area", {0.f, 0.f}, {1.f, 1.f},
                                            Vector2(0.5f), {0.f, 0.f}, {0.f, 0.f});
    slider->fillRect =
        s.Element(area->gameObject(), "Fill", {0.f, 0.f}, {1.f, 1.f}, Vector2(0.5f), {0.f, 0.f}, {0.f, 0.f});
    slider->handleRect = s.Element(area->gameObject(), "Handle", {0.f, 0.f}, {0.f, 1.f}, Vector2(0.5f),
                                   {20.f, 0.f}, {0.f, 0.f});
    slider->maxValue = 10.f;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    auto& events = s.world.GetSystem<engine::EventSystem>();
    s.ui().Layout();

    // Panel's left edge is 200 left of the centre, so this is (200 - 100) / 400 = 0.25 of the way,
    // and 0.25 * 10 = 2.5.
    events.ProcessPointer(s.world, kCentre + Vector2(-100.f, 0.f), true);  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    events.ProcessPointer(s.world, kCentre + Vector2(100.f, 0.f), true);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // The slider shows its value by moving anchors: the fill ends, and the handle sits, at the
    // same fraction of the area.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.75f);
    // Without the clamp this would be 700 / 400 * 10 = 17.5. The drag goes on although the pointer
    // has left the slider.
    events.ProcessPointer(s.world, kCentre + Vector2(500.f, 0.f), true);
    EXPECT_FLOAT_EQ(slider->value(), 10.f) << "dragging past the end clamps";
    events.ProcessPointer(s.world, kCentre + Vector2(500.f, 0.f), false);
    events.ProcessPointer(s.world, kCentre + Vector2(-100.f, 0.f), false);
    EXPECT_FLOAT_EQ(slider->value(), 10.f) << "moves without a press do nothing";

    slider->wholeNumbers = true;
    slider->direction = engine::Slider::Direction::RightToLeft;
    // A quarter from the left is three quarters from the right: 7.5, rounded to 8.
    events.ProcessPointer(s.world, kCentre + Vector2(-100.f, 0.f), true);
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
    // One entry per change of value. The release, the move without a press and the new settings
    // added none.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.f, 8.f}));
}

}  // namespace
