/*
 * Runs the game scene in an offscreen window for a number of frames, reads the screenshot back
 * from its PNG and counts pixels by colour. Render sets up the file system, data folder and saved
 * preferences before loading content, builds the world in an inner scope and clears the assets
 * once that world is gone. The test then turns the counts and the mean position of one colour into
 * shares of the screen, so it rests on wide ranges instead of exact pixels.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/MenuStandIn.h"
#include "app/WindowRunner.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/data/Assets.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "platform/DiskFileSystem.h"
#include "platform/PngFile.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The game scene drawn offscreen (Mesa's software renderer when there is no GPU), checked by what its
// pixels hold rather than against a stored picture.
class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::RegisterEngineTypes();
        Pelk::Toolkit::RegisterToolkitTypes();
        Tolvane::RegisterGameTypes();
        app::RegisterDemoTypes();
    }

    platform::Image Render(int frames) {
        testing_support::LogCapture log;
        platform::DiskFileSystem fs;
        // A fresh data folder: the saved player is at level 0.
        const auto dir = std::filesystem::temp_directory_path() / "arcade-screenshot-test";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::PlayerPrefs::Open(fs, dir.string());
        EXPECT_TRUE(engine::ContentLoader::LoadAll(fs, CONTENT_DIR).ok());
        platform::Image image;
        {
            engine::World world;
            engine::GameObject* root = engine::LoadScene(world, "scenes/Game");
            EXPECT_NE(root, nullptr);
            // A fatal assertion cannot be used in a function that returns a value, so this returns
            // an empty image and the caller's size check fails.
            if (!root) return image;
            app::MenuStandIn menus;
            EXPECT_TRUE(menus.Attach(*root));
            menus.autoStart = true;
            world.AddSystem(&menus);
            app::WindowOptions options;
            options.width = 360;
            options.height = 640;
            options.frames = frames;
            options.screenshot = (dir / "shot.png").string();
            app::RunStats stats;
            EXPECT_EQ(app::RunWindowed(world, &menus, options, stats), 0);
            EXPECT_EQ(stats.frames, frames);
            // The world holds a pointer to menus, which is destroyed first as it was declared
            // later, so it is taken out before the scope ends.
            world.RemoveSystem(&menus);
            std::string error;
            EXPECT_TRUE(platform::ReadPng(options.screenshot, image, error)) << error;
        }
        engine::Assets::Clear();
        return image;
    }
};

TEST_F(ScreenshotTest, LevelZeroShowsGroundTheCharacterAtTheCentreAndEnemies) {
    const platform::Image image = Render(30);
    ASSERT_EQ(image.width, 360);
    ASSERT_EQ(image.height, 640);
    long ground = 0, hero = 0, enemy = 0;
    double heroX = 0.0, heroY = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            const Rgb c{p[0], p[1], p[2]};
            // (90, 150, 80) counts as ground, since 150 is over both 110 and 100.
            if (c.g > c.r + 20 && c.g > c.b + 20) ++ground;
            // The character's blue, told apart from the water's by its lower green.
            if (c.b > 120 && c.r * 10 < c.b * 3 && c.g * 100 < c.b * 62) {
                ++hero;
                heroX += x;
                heroY += y;
            }
            if (c.r > 120 && c.r * 10 > c.g * 18 && c.r * 10 > c.b * 18) ++enemy;
        }
    }
    const double pixels = static_cast<double>(image.width) * image.height;
    EXPECT_GT(ground / pixels, 0.25) << "the ground's green covers much of the screen";
    // Fatal, because hero is the divisor of the means below.
    ASSERT_GT(hero, 40) << "the character's colour is on screen";
    // Mean column over width: 0.5 give or take 0.1 is column 144 to 216 of 360. The row may lie
    // from 224 to 480 of 640.
    EXPECT_NEAR(heroX / hero / image.width, 0.5, 0.1) << "the character is near the centre";
    EXPECT_NEAR(heroY / hero / image.height, 0.55, 0.2);
    EXPECT_GT(enemy, 100) << "enemies' red is on screen";
}

}  // namespace
