/*
 * Builds small canvases in code, gathers them into a draw list and checks which elements appear,
 * in what order, and with what final values. Gathering is handed the screen size and resolves
 * canvas scale, group opacity, aspect and rotation, so the items hold screen pixels and finished
 * colours. The tests set component fields first and gather once afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIScene.h"

namespace {

using engine::UIDrawItem;
using engine::UIDrawList;
using engine::Vector2;
using ui_test::UIScene;

const Vector2 kHalfScreen{540.f, 960.f};  // canvas scale 0.5

TEST(UIDrawListTest, ItemsComeInDrawOrderWithTheirFinalColours) {
    UIScene s;
    // Created first but given the higher order, so the test fails if canvases are drawn in order
    // of creation.
    engine::GameObject* hud = s.Canvas("Hud", 1);
    engine::GameObject* menu = s.Canvas("Menu", 0);
    auto* panel = s.Box(menu, "Panel", {0.f, 0.f}, {400.f, 400.f});
    panel->color = {1.f, 0.f, 0.f, 0.8f};
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* title = s.Box<engine::Text>(panel->gameObject(), "Title", {0.f, 100.f}, {300.f, 80.f});
    title->text = "Level 3";
    title->fontSize = 40;
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* coins = s.Box(hud, "Coins", {0.f, 0.f}, {100.f, 100.f});

    UIDrawList list;
    engine::GatherUIDrawList(s.world, kHalfScreen, list);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.screenSize, kHalfScreen);
    const UIDrawItem& p = list.items[0];
    EXPECT_EQ(p.source, panel);
    EXPECT_EQ(p.kind, engine::UIDrawKind::Image);
    EXPECT_EQ(p.sprite, nullptr);
    // The panel's own 0.8 times its group's 0.5.
    EXPECT_FLOAT_EQ(p.color.a, 0.4f);
    // The 400-unit panel is 200 pixels wide, centred on (270, 480), so its corner is at (270 -
    // 100, 480 - 100).
    EXPECT_EQ(p.corners[0], Vector2(170.f, 380.f)) << "bottom-left, y up, canvas scale applied";
    EXPECT_EQ(p.corners[2], Vector2(370.f, 580.f));
    EXPECT_FLOAT_EQ(p.width(), 200.f);

    const UIDrawItem& t = list.items[1];
    EXPECT_EQ(t.source, title);
    EXPECT_EQ(t.kind, engine::UIDrawKind::Text);
    EXPECT_EQ(t.text, "Level 3");
    EXPECT_FLOAT_EQ(t.fontSize, 20.f);
    // Nested groups multiply, 0.5 * 0.5. The panel's colour alpha of 0.8 is not passed on to its
    // child, which would have given 0.2.
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    EXPECT_EQ(t.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(t.height(), 40.f);

    EXPECT_EQ(list.items[2].source, coins) << "the canvas with the higher sorting order draws last";
}

TEST(UIDrawListTest, NothingToSeeIsLeftOut) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    // Four of the five elements drop out, each for its own reason: a group alpha of 0, an empty
    // fill, no text assigned, and a disabled component.
    s.Box(canvas, "Hidden", {0.f, 0.f}, Vector2(50.f))
        ->gameObject()
        ->AddComponent<engine::CanvasGroup>()
        ->alpha = 0.f;
    auto* empty = s.Box(canvas, "EmptyGauge", {0.f, 0.f}, Vector2(50.f));
    empty->type = engine::ImageType::Filled;
    empty->fillAmount = 0.f;
    s.Box<engine::Text>(canvas, "NoText", {0.f, 0.f}, Vector2(50.f));
    s.Box(canvas, "Off", {0.f, 0.f}, Vector2(50.f))->SetEnabled(false);
    auto* half = s.Box(canvas, "HalfGauge", {0.f, 0.f}, Vector2(50.f));
    half->type = engine::ImageType::Filled;
    // Above the full range on purpose: the item is expected to carry 1, so gathering clamps the
    // amount.
    half->fillAmount = 1.5f;
    half->fillMethod = engine::FillMethod::Radial90;

    UIDrawList list;
    engine::GatherUIDrawList(s.world, kHalfScreen, list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].source, half);
    EXPECT_FLOAT_EQ(list.items[0].fillAmount, 1.f);
    EXPECT_EQ(list.items[0].fillMethod, engine::FillMethod::Radial90);
}

TEST(UIDrawListTest, SpritesKeepAspectOrBordersAndRotationIsInTheCorners) {
    UIScene s;
    engine::GameObject* canvas = s.Canvas();
    // The sprites are handed to the images by address, so they must stay in scope until the gather
    // below has run.
    engine::Sprite round;
    round.shape = engine::SpriteShape::RoundedRectangle;
    round.cornerRadius = 12.f;
    auto* button = s.Box(canvas, "Button", {0.f, 0.f}, {400.f, 100.f});
    button->sprite = &round;
    button->type = engine::ImageType::Sliced;
    engine::Sprite dot;
    auto* icon = s.Box(canvas, "Icon", {0.f, 0.f}, {200.f, 100.f});
    icon->sprite = &dot;
    icon->preserveAspect = true;
    icon->gameObject()->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});

    UIDrawList list;
    engine::GatherUIDrawList(s.world, kHalfScreen, list);
    ASSERT_EQ(list.items.size(), 2u);
    // 12 units of radius * 0.5 canvas scale.
    EXPECT_EQ(list.items[0].slicedBorder, engine::Vector4(6.f)) << "the corner radius in screen pixels";
    const UIDrawItem& i = list.items[1];
    // The rectangle is 100 x 50 pixels; its shorter side limits a square to 50 x 50.
    EXPECT_FLOAT_EQ(i.width(), 50.f) << "square sprite fitted into a 2:1 rectangle";
    EXPECT_FLOAT_EQ(i.height(), 50.f);
    EXPECT_NEAR(i.rotation(), 90.f, 1e-4f);
    // The unrotated bottom-left corner is at (-25, -25) from the centre (270, 480). A quarter turn
    // anticlockwise takes it to (25, -25), hence (295, 455).
    EXPECT_NEAR(i.corners[0].x, 295.f, 1e-3f) << "the element's bottom edge is on the screen's right";
    EXPECT_NEAR(i.corners[0].y, 455.f, 1e-3f);
}

}  // namespace
