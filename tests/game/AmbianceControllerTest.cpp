/*
 * Puts a camera, a sun light and the ambiance controller in one world, picks ambiances by level
 * number, and reads the results back from all three places they reach: the camera, the static
 * render settings and the sun. The three ambiances differ in the values compared, so a wrong pick
 * shows up.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/level/AmbianceController.h"

namespace {

using engine::Color;

TEST(AmbianceControllerTest, LevelsCycleThroughAmbiancesThatSetSkyFogAndSun) {
    engine::World world;
    auto* cam = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    auto* sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
    auto* ambiance = world.CreateGameObject("Services")->AddComponent<Tolvane::AmbianceController>();
    ambiance->sun = sun;
    for (int i = 0; i < 3; ++i) {
        Tolvane::Ambiance a;
        a.name = "A" + std::to_string(i);
        a.skyColor = {0.1f * static_cast<float>(i), 0.f, 0.f, 1.f};
        a.fogColor = {0.f, 0.1f * static_cast<float>(i), 0.f, 1.f};
        a.fogStart = 10.f + static_cast<float>(i);
        a.lightDirection = {30.f + 10.f * static_cast<float>(i), 0.f, 0.f};
        a.lightColor = {0.f, 0.f, 0.2f * static_cast<float>(i), 1.f};
        a.lightIntensity = 0.5f + static_cast<float>(i);
        ambiance->ambiances.push_back(a);
    }
    for (int level : {0, 4, 5, -1}) {
        ambiance->SetAmbianceIndex(level, false, true);
        // Wraps any level onto 0 to 2. Levels 0, 4 and 5 give 0, 1 and 2; -1 % 3 is -1 in C++, so
        // adding 3 and taking the remainder again gives 2.
        const int i = ((level % 3) + 3) % 3;
        const Tolvane::Ambiance& a = ambiance->ambiances[static_cast<std::size_t>(i)];
        EXPECT_EQ(ambiance->currentIndex(), i) << "level " << level;
        EXPECT_EQ(cam->backgroundColor, a.skyColor);
        EXPECT_EQ(engine::RenderSettings::fogColor, a.fogColor);
        EXPECT_EQ(engine::RenderSettings::fogStartDistance, a.fogStart);
        EXPECT_EQ(sun->color, a.lightColor);
        EXPECT_EQ(sun->intensity, a.lightIntensity);
        EXPECT_NEAR(sun->gameObject()->transform().eulerAngles().x, a.lightDirection.x, 1e-3f);
    }
    // These settings are static and outlive the world, so they are put back before another test
    // can read them.
    engine::RenderSettings::Reset();
}

}  // namespace
