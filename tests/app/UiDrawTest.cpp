#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/WindowRunner.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "platform/PngFile.h"
#include "support/LogCapture.h"

namespace {

// A screen of the engine UI drawn offscreen over an empty scene; its pixels tell whether each kind of
// item reached the screen where the layout put it.
class UiDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::RegisterEngineTypes();
    }

    platform::Image Render(const std::string& screen) {
        testing_support::LogCapture log;
        engine::MemoryFileSystem fs;
        fs.files["c/sprites/Round.json"] =
            R"({"$type": "Sprite", "shape": "RoundedRectangle", "cornerRadius": 20})";
        fs.files["c/sprites/Gear.json"] = R"({"$type": "Sprite", "shape": "Icon", "glyph": "\uf013"})";
        fs.files["c/templates/Screen.json"] = screen;
        EXPECT_TRUE(engine::ContentLoader::LoadAll(fs, "c").ok());
        platform::Image image;
        {
            engine::World world;
            engine::Instantiate(*engine::Assets::Get<engine::GameObject>("templates/Screen"));
            const auto path = std::filesystem::temp_directory_path() / "arcade-ui-test.png";
            app::WindowOptions options;
            options.width = 360;
            options.height = 640;
            options.frames = 2;
            options.screenshot = path.string();
            app::RunStats stats;
            EXPECT_EQ(app::RunWindowed(world, nullptr, options, stats), 0);
            std::string error;
            EXPECT_TRUE(platform::ReadPng(options.screenshot, image, error)) << error;
        }
        engine::Assets::Clear();
        return image;
    }

    /// Share of the pixels in [x0, x1) x [y0, y1) (from the top left) close to `rgb`.
    static double Share(const platform::Image& image, int x0, int y0, int x1, int y1, int r, int g, int b) {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++all) {
                const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
                if (std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24) ++hits;
            }
        }
        return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }
};

// Canvas units are screen pixels at 360 x 640 with a reference of 360 x 640.
constexpr const char* kScreen = R"({"name": "Screen", "components": [
    {"$type": "RectTransform"}, {"$type": "Canvas", "referenceResolution": [360, 640]}],
  "children": [
    {"name": "Top", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
        {"$type": "Image", "color": "#2040C0"}]},
    {"name": "Gauge", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [200, 200], "anchoredPosition": [0, 0]},
        {"$type": "Image", "color": "#F0C020", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25}]},
    {"name": "Bar", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
         "sizeDelta": [300, 40]},
        {"$type": "Image", "color": "#20C040", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]},
    {"name": "Button", "components": [
        {"$type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 60],
         "anchoredPosition": [0, 120]},
        {"$type": "Image", "sprite": "sprites/Round", "type": "Sliced", "color": "#FFFFFF"}]},
    {"name": "Label", "components": [
        {"$type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
        {"$type": "Text", "text": "LEVEL 12", "fontSize": 48, "fontStyle": "Bold", "alignment": "MiddleCenter",
         "color": "#FFFFFF"}]},
    {"name": "Icon", "components": [
        {"$type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
        {"$type": "Image", "sprite": "sprites/Gear", "color": "#FF2020"}]}]})";

TEST_F(UiDrawTest, ImagesFillsTextAndIconsLandWhereTheLayoutPutsThem) {
    const platform::Image image = Render(kScreen);
    ASSERT_EQ(image.width, 360);
    // The top bar holds white label pixels in its middle, blue elsewhere.
    EXPECT_GT(Share(image, 0, 0, 360, 100, 0x20, 0x40, 0xC0), 0.7);
    const double label = Share(image, 80, 20, 280, 80, 255, 255, 255);
    EXPECT_GT(label, 0.05);
    EXPECT_LT(label, 0.6);
    // A quarter of the gauge's square, swept clockwise from the bottom: its bottom-left quarter.
    EXPECT_GT(Share(image, 0, 540, 100, 640, 0xF0, 0xC0, 0x20), 0.95);
    EXPECT_LT(Share(image, 100, 440, 200, 540, 0xF0, 0xC0, 0x20), 0.02);
    EXPECT_NEAR(Share(image, 0, 440, 200, 640, 0xF0, 0xC0, 0x20), 0.25, 0.03);
    // Half of the bar from the left.
    EXPECT_GT(Share(image, 0, 305, 150, 335, 0x20, 0xC0, 0x40), 0.95);
    EXPECT_LT(Share(image, 150, 305, 300, 335, 0x20, 0xC0, 0x40), 0.05);
    // The sliced button keeps its rounded corners: the middle is white, the very corner is not.
    EXPECT_GT(Share(image, 100, 170, 260, 220, 255, 255, 255), 0.95);
    EXPECT_LT(Share(image, 80, 170, 83, 173, 255, 255, 255), 0.5);
    // The icon glyph covers part, not all, of its square.
    const double icon = Share(image, 260, 540, 360, 640, 0xFF, 0x20, 0x20);
    EXPECT_GT(icon, 0.2);
    EXPECT_LT(icon, 0.9);
}

}  // namespace
