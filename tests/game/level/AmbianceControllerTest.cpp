/*
 * Builds small worlds by hand and drives an AmbianceController through SetAmbianceIndex. One test
 * checks that a level number is wrapped onto the ambiance list and that the chosen entry reaches
 * the camera, the fog settings and the sun light. The other gives two ambiances a looping source
 * apiece and steps time to watch the AudioManager fade between them. RenderSettings is static, so
 * both tests end with Reset to keep their values out of later tests.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
    // Values differ per entry, so applying the wrong one shows up: entry 0 has fog start 10 and
    // intensity 0.5, entry 2 has 12 and 2.5.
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
        // C++ keeps the sign of the dividend in %, hence the added 3: level -1 gives -1, then 2,
        // and level 4 gives 1, then 4, then 1.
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
    engine::RenderSettings::Reset();
}

}  // namespace

namespace {

TEST(AmbianceControllerTest, MusicCrossFadesOnAChangeAndPlaysOnForTheSameAmbiance) {
    engine::World world;
    engine::GameObject* audio = world.CreateGameObject("Audio");
    auto* manager = audio->AddComponent<Pelk::Toolkit::AudioManager>();
    const auto clip = engine::AudioClip::Create("Loop", 8000, 8000);
    auto* ambiance = world.CreateGameObject("Services")->AddComponent<Tolvane::AmbianceController>();
    ambiance->audioManager = manager;
    ambiance->musicCrossFadeDuration = 0.5f;
    std::vector<engine::AudioSource*> music;
    for (const char* name : {"Day", "Night"}) {
        auto* source = world.CreateGameObject(name, &audio->transform())->AddComponent<engine::AudioSource>();
        source->clip = clip.get();
        source->loop = true;
        // Off, so that a playing source can only have been started through the controller.
        source->playOnAwake = false;
        music.push_back(source);
        Tolvane::Ambiance a;
        a.name = name;
        a.music = source;
        ambiance->ambiances.push_back(a);
    }
    const auto frames = [&](int n) {
        // Twenty of these frames make 1 s, twice the 0.5 s fade.
        for (int i = 0; i < n; ++i) world.Tick(0.05f);
    };

    ambiance->SetAmbianceIndex(0, false, true);
    EXPECT_EQ(manager->currentMusicSource.get(), music[0]);
    frames(20);
    EXPECT_TRUE(music[0]->isPlaying());
    EXPECT_GT(music[0]->volume, 0.85f) << "the first music has faded in";

    ambiance->SetAmbianceIndex(0, false, true);  // the next level, same ambiance
    // A single 0.05 s frame is enough to expose a restarted fade, which would leave the volume
    // below 1.
    frames(1);
    EXPECT_TRUE(music[0]->isPlaying());
    EXPECT_EQ(music[0]->volume, 1.f);

    ambiance->SetAmbianceIndex(1, false, true);
    // Five frames are 0.25 s, half of the fade.
    frames(5);
    EXPECT_TRUE(music[0]->isPlaying() && music[1]->isPlaying()) << "both play during the fade";
    // A fade that had not begun would compare 1 with 0 + 0.5 and fail.
    EXPECT_LT(music[0]->volume, music[1]->volume + 0.5f);
    frames(20);
    EXPECT_FALSE(music[0]->isPlaying());
    EXPECT_TRUE(music[1]->isPlaying());
    EXPECT_EQ(manager->currentMusicSource.get(), music[1]);
    engine::RenderSettings::Reset();
}

}  // namespace
