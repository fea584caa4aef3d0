/*
 * Checks how a canvas scales to a screen and how rectangles anchored inside it are placed, resized
 * and reparented. UIScene builds the canvas and elements, and Layout then runs for a given screen
 * size. Results are read back as screen rectangles in pixels, or as the anchored and local
 * positions, which must agree. Anchors are fractions of the parent's rectangle, and the anchored
 * position runs from the anchor to the element's pivot. Several checks read values before any
 * layout or right after a setter, since these must be current at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using ui_test::RectNear;
using ui_test::UIScene;

const Vector2 kReference{1080.f, 1920.f};
// Same width as the reference, so the scale stays 1 and only the height grows. The small screen is
// two thirds of the reference on both axes, so just the scale changes.
const Vector2 kTall{1080.f, 2400.f};
const Vector2 kSmall{720.f, 1280.f};

// A match of 0 takes the scale from the width, 1 takes it from the height, and values between
// blend the two. The canvas size is the screen divided by the scale.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    float match;
    float scale;
    Vector2 canvasSize;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, CanvasCoversTheScreenAtItsScale) {
    const ScaleCase& c = GetParam();
    UIScene s;
    engine::GameObject* go = s.Canvas();
    auto* canvas = go->GetComponent<engine::Canvas>();
    // Set before Layout, which works out the scale from it.
    canvas->matchWidthOrHeight = c.match;
    s.Layout(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const auto* rt = go->GetComponent<RectTransform>();
    // The looser tolerance suits the blended case, whose expected sizes are rounded to two
    // decimals.
    EXPECT_NEAR(rt->rect().width, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(rt->rect().height, c.canvasSize.y, 0.05f);
    // A zero width stands for an unknown screen, for which the canvas falls back to the reference
    // size.
    const Vector2 screen = c.screen.x > 0.f ? c.screen : kReference;
    EXPECT_TRUE(RectNear(UIScene::ScreenRect(*rt), {0.f, 0.f, screen.x, screen.y}));
}

// In the wide case the width ratio is 2 and the height ratio is 1. Halfway the scale is the square
// root of 2, not 1.5, and 2160 / 1.41421 gives 1527.35. The narrow screen has ratios 0.5 and 1, so
// matching its width makes the canvas 1920 / 0.5 = 3840 high.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"Reference", kReference, 0.f, 1.f, kReference},
                      ScaleCase{"SmallerSameAspect", kSmall, 0.f, 2.f / 3.f, kReference},
                      ScaleCase{"NarrowMatchingWidth", {540.f, 1920.f}, 0.f, 0.5f, {1080.f, 3840.f}},
                      ScaleCase{"NarrowMatchingHeight", {540.f, 1920.f}, 1.f, 1.f, {540.f, 1920.f}},
                      ScaleCase{"WideBlended", {2160.f, 1920.f}, 0.5f, 1.41421f, {1527.35f, 1357.65f}},
                      ScaleCase{"UnknownScreenUsesReference", {0.f, 0.f}, 0.f, 1.f, kReference}),
    [](const auto& p) { return p.param.name; });

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect onReference, onTall, onSmall;  // screen pixels
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }
};

class RectTransformLayoutTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectTransformLayoutTest, ElementFollowsItsAnchorsAcrossScreens) {
    const AnchorCase& c = GetParam();
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    RectTransform* rt =
        s.Element(canvas, "E", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    // The run ends on the screen it began with, so an error that builds up over layouts, or a size
    // left from the previous screen, would show.
    const std::pair<Vector2, Rect> steps[] = {
        {kReference, c.onReference}, {kTall, c.onTall}, {kSmall, c.onSmall}, {kReference, c.onReference}};
    for (const auto& [screen, expected] : steps) {
        s.Layout(screen);
        EXPECT_TRUE(RectNear(UIScene::ScreenRect(*rt), expected)) << "screen " << screen.x << "x" << screen.y;
        // Exact equality: layout may move the element but must not write a rounded value back into
        // its anchored position.
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
    }
}

// For the top right corner the pivot lands at (1080 - 20, 1920 - 30) = (1060, 1890), and taking
// off the size of 200 by 100 gives (860, 1790). Across stretched anchors sizeDelta is added to the
// anchored span, so the bar is 1080 - 100 = 980 wide. The small screen's values are the reference
// ones times 2/3.
INSTANTIATE_TEST_SUITE_P(Anchors, RectTransformLayoutTest,
                         ::testing::Values(AnchorCase{"TopRightCorner",
                                                      {1.f, 1.f},
                                                      {1.f, 1.f},
                                                      {1.f, 1.f},
                                                      {200.f, 100.f},
                                                      {-20.f, -30.f},
                                                      {860.f, 1790.f, 200.f, 100.f},
                                                      {860.f, 2270.f, 200.f, 100.f},
                                                      {573.333f, 1193.333f, 133.333f, 66.667f}},
                                           AnchorCase{"BottomBarStretchedAcross",
                                                      {0.f, 0.f},
                                                      {1.f, 0.f},
                                                      {0.5f, 0.f},
                                                      {-100.f, 150.f},
                                                      {0.f, 40.f},
                                                      {50.f, 40.f, 980.f, 150.f},
                                                      {50.f, 40.f, 980.f, 150.f},
                                                      {33.333f, 26.667f, 653.333f, 100.f}},
                                           AnchorCase{"FullScreenWithMargins",
                                                      {0.f, 0.f},
                                                      {1.f, 1.f},
                                                      {0.5f, 0.5f},
                                                      {-40.f, -40.f},
                                                      {0.f, 0.f},
                                                      {20.f, 20.f, 1040.f, 1880.f},
                                                      {20.f, 20.f, 1040.f, 2360.f},
                                                      {13.333f, 13.333f, 693.333f, 1253.333f}},
                                           AnchorCase{"CentredWithCornerPivot",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.f, 0.f},
                                                      {100.f, 100.f},
                                                      {10.f, 10.f},
                                                      {550.f, 970.f, 100.f, 100.f},
                                                      {550.f, 1210.f, 100.f, 100.f},
                                                      {366.667f, 646.667f, 66.667f, 66.667f}}),
                         [](const auto& p) { return p.param.name; });

TEST(RectTransformTest, ChildIsLaidOutInItsParentsRectangle) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    RectTransform* panel =
        s.Element(canvas, "Panel", {0.f, 0.f}, {1.f, 1.f}, Vector2(0.5f), {-40.f, -40.f}, {0.f, 0.f});
    RectTransform* badge = s.Element(panel->gameObject(), "Badge", {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f},
                                     {100.f, 50.f}, {10.f, -10.f});
    s.Layout(kReference);
    // The panel spans y 20 to 1900, so the badge's anchor is at (20, 1900). The offset puts its
    // top left pivot at (30, 1890), and 50 of height leaves the bottom at 1840. Measured from the
    // canvas instead, x would be 10.
    EXPECT_TRUE(RectNear(UIScene::ScreenRect(*badge), {30.f, 1840.f, 100.f, 50.f}));
    s.Layout(kTall);
    EXPECT_TRUE(RectNear(UIScene::ScreenRect(*badge), {30.f, 2320.f, 100.f, 50.f}));
}

TEST(RectTransformTest, LocalPositionAndAnchoredPositionAreTwoViewsOfOnePlace) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    RectTransform* rt =
        s.Element(canvas, "E", {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {200.f, 100.f}, {-20.f, -30.f});
    engine::Transform& t = rt->gameObject()->transform();
    // Local positions count from the canvas centre: the corner is at (540, 960), and adding (-20,
    // -30) gives (520, 930).
    EXPECT_EQ(t.localPosition(), Vector3(520.f, 930.f, 0.f)) << "set at once, before any layout";

    // Writing the local position changes the anchored one in turn: 500 - 540 = -40 and 900 - 960 =
    // -60.
    t.SetLocalPosition({500.f, 900.f, 7.f});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-40.f, -60.f));
    s.Layout(kTall);
    // On the tall screen the corner is 1200 above the centre, so y becomes 1200 - 60 = 1140.
    EXPECT_EQ(t.localPosition(), Vector3(500.f, 1140.f, 7.f)) << "the anchored position is kept, z untouched";

    rt->SetAnchoredPosition({0.f, 0.f});
    EXPECT_EQ(t.localPosition(), Vector3(540.f, 1200.f, 7.f));
}

TEST(RectTransformTest, ReparentingKeepsWhatTheTransformKeepsAndCopiesKeepTheirAnchoredPosition) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    RectTransform* left =
        s.Element(canvas, "Left", {0.f, 0.f}, {0.25f, 1.f}, Vector2(0.5f), {0.f, 0.f}, {0.f, 0.f});
    RectTransform* right =
        s.Element(canvas, "Right", {0.25f, 0.f}, {1.f, 1.f}, Vector2(0.5f), {0.f, 0.f}, {0.f, 0.f});
    RectTransform* coin = s.Element(left->gameObject(), "Coin", {1.f, 1.f}, {1.f, 1.f}, Vector2(0.5f),
                                    Vector2(40.f), {-30.f, -30.f});
    s.Layout(kReference);
    const Rect before = UIScene::ScreenRect(*coin);
    // Left is 270 wide, so the coin's centre is at (270 - 30, 1920 - 30) = (240, 1890), and half
    // its size of 40 comes off both.
    EXPECT_TRUE(RectNear(before, {220.f, 1870.f, 40.f, 40.f}));

    coin->gameObject()->transform().SetParent(&right->gameObject()->transform(), true);
    // The anchor is now the right edge of Right, at x = 1080, and 240 - 1080 = -840. The top edge
    // is shared, so y stays at -30.
    EXPECT_EQ(coin->anchoredPosition(), Vector2(-840.f, -30.f)) << "read against the new parent at once";
    s.Layout(kReference);
    EXPECT_TRUE(RectNear(UIScene::ScreenRect(*coin), before)) << "the world position stays";

    left->SetAnchoredPosition({10.f, 0.f});
    // Unlike the coin, the copy keeps its anchored values and so lands elsewhere: a quarter of
    // Right's 810 is 202.5 wide, starting at 270 + 10 = 280.
    engine::GameObject* copy = engine::Instantiate(*left->gameObject(), &right->gameObject()->transform());
    RectTransform* copied = copy->GetComponent<RectTransform>();
    s.Layout(kReference);
    EXPECT_EQ(copied->anchoredPosition(), Vector2(10.f, 0.f));
    EXPECT_TRUE(RectNear(UIScene::ScreenRect(*copied), {280.f, 0.f, 202.5f, 1920.f})) << "a quarter of Right";
}

TEST(RectTransformTest, OffsetsAndSizeUnderStretchedAnchors) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    RectTransform* rt =
        s.Element(canvas, "Bar", {0.f, 0.5f}, {1.f, 0.5f}, Vector2(0.5f), {-100.f, 50.f}, {10.f, 0.f});
    // The offsets run from the anchors to the corners. With a centred pivot the left one is 10 +
    // 100 / 2 = 60 and the right one 10 - 100 / 2 = -40.
    EXPECT_EQ(rt->offsetMin(), Vector2(60.f, -25.f));
    EXPECT_EQ(rt->offsetMax(), Vector2(-40.f, 25.f));
    EXPECT_FLOAT_EQ(rt->rect().width, 980.f);

    // Moving one corner has to change both size and position: sizeDelta.x becomes -20 - 60 = -80,
    // so the width is 1080 - 80 = 1000.
    rt->SetOffsetMax({-20.f, 25.f});
    EXPECT_EQ(rt->offsetMin(), Vector2(60.f, -25.f)) << "the other corner stays";
    EXPECT_FLOAT_EQ(rt->rect().width, 1000.f);

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.f);
    EXPECT_FLOAT_EQ(rt->rect().width, 300.f);
    // The anchors stay stretched over 1080, so a width of 300 is stored as 300 - 1080 = -780.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -780.f);
}

}  // namespace
