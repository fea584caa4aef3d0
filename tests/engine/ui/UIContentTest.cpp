/*
 * Takes one authored screen from JSON text to draw items, covering loading, instantiation,
 * animation and drawing together. The loader fills the static asset registry from an in-memory
 * file system, the template is instantiated into a world, one tick advances the fade, and the
 * gathered draw list is compared with values worked out by hand. The registry is cleared before
 * loading and again at the end.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDrawList.h"
#include "support/LogCapture.h"

namespace {

// A screen authored as content: a canvas with a fading panel, a rounded button with an icon and a label.
TEST(UIContentTest, AuthoredScreenLoadsDrawsAndAnimates) {
    engine::RegisterEngineTypes();
    engine::Assets::Clear();
    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    // Assets are looked up by their path below "content" without the extension, so this one is
    // "sprites/Round" both in the template and in Assets::Get.
    fs.files["content/sprites/Round.json"] =
        R"({"$type": "Sprite", "shape": "RoundedRectangle", "cornerRadius": 20})";
    fs.files["content/sprites/Gear.json"] = R"({"$type": "Sprite", "shape": "Icon", "glyph": "\uf013"})";
    fs.files["content/anim/Fade.json"] =
        R"({"$type": "AnimatorController", "layers": [{"states": [{"name": "In",
        "length": 0.5, "tracks": [{"property": "CanvasGroupAlpha", "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [1]}]}]}]}]})";
    // The root has no graphic and adds no draw item. Panel's sizeDelta of -100 on stretched
    // anchors leaves a margin of 50 units on each side.
    fs.files["content/templates/ui/Screen.json"] = R"({"name": "Screen", "components": [
        {"$type": "RectTransform"}, {"$type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 2}],
      "children": [{"name": "Panel", "components": [
          {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
          {"$type": "CanvasGroup"}, {"$type": "Animator", "controller": "anim/Fade"},
          {"$type": "Image", "color": "#202040"}],
        "children": [{"name": "Play", "components": [
            {"$type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
             "sizeDelta": [400, 120], "anchoredPosition": [0, 80]},
            {"$type": "Image", "sprite": "sprites/Round", "type": "Sliced"}, {"$type": "Button"}],
          "children": [
            {"name": "Icon", "components": [{"$type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [-120, 0]},
                                            {"$type": "Image", "sprite": "sprites/Gear", "preserveAspect": true}]},
            {"name": "Label", "components": [{"$type": "RectTransform", "sizeDelta": [200, 80]},
                                             {"$type": "Text", "text": "Play", "fontSize": 48, "fontStyle": "Bold",
                                              "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}]}]})";
    const auto report = engine::ContentLoader::LoadAll(fs, "content");
    ASSERT_TRUE(report.ok()) << report.Summary();
    EXPECT_EQ(report.warnings, 0);

    // Instantiate below takes no world argument, yet its objects turn up in this one, so the world
    // has to exist before that call.
    engine::World world;
    const auto* screenTemplate = engine::Assets::Get<engine::GameObject>("templates/ui/Screen");
    ASSERT_NE(screenTemplate, nullptr);
    engine::GameObject* screen = engine::Instantiate(*screenTemplate);
    // Half of the 0.5 s fade, which puts the group's alpha midway between 0 and 1.
    world.Tick(0.25f);

    engine::UIDrawList list;
    engine::GatherUIDrawList(world, {720.f, 1280.f}, list);  // canvas scale 2/3
    // Panel, Play, Icon, Label: a parent comes before its children, and siblings keep their
    // authored order.
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_NEAR(list.items[0].color.a, 0.5f, 1e-5f) << "the panel is half faded in";
    const engine::UIDrawItem& play = list.items[1];
    EXPECT_EQ(play.sprite, engine::Assets::Get<engine::Sprite>("sprites/Round"));
    EXPECT_EQ(play.imageType, engine::ImageType::Sliced);
    // 400 units become 266.7 pixels, half of which is 400 / 3, left of the screen's middle at 360.
    EXPECT_NEAR(play.corners[0].x, 360.f - 400.f / 3.f, 1e-3f);
    // Play's bottom pivot is 80 units above Panel's bottom edge, itself 50 above the screen's: 130
    // * 2 / 3 = 86.7 pixels.
    EXPECT_NEAR(play.corners[0].y, (50.f + 80.f) * 2.f / 3.f, 1e-3f);
    EXPECT_TRUE(list.items[2].sprite->isIcon());
    EXPECT_EQ(list.items[2].sprite->glyphCodePoint(), 0xF013u);
    EXPECT_EQ(list.items[3].text, "Play");
    EXPECT_EQ(list.items[3].fontStyle, engine::FontStyle::Bold);
    // Font sizes take the canvas scale too: 48 * 2 / 3 = 32.
    EXPECT_NEAR(list.items[3].fontSize, 32.f, 1e-4f);
    // The path starts below the object searched, so "Screen" is not part of it.
    EXPECT_NE(screen->Find("Panel/Play")->GetComponent<engine::Button>(), nullptr);
    engine::Assets::Clear();
}

}  // namespace
