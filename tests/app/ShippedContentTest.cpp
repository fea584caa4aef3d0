/*
 * Loads the shipped content folder from disk and checks what came of it. One test looks at the
 * loader's counts, the other looks up sounds and the mixer by asset id and measures the samples.
 * Types are registered before each load, since the files name them, and the assets are cleared at
 * the end because the store is shared by the whole process.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "platform/DiskFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"

namespace {

// Every file under content/ loads without an error or a warning.
TEST(ShippedContentTest, EveryAssetLoadsCleanly) {
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    testing_support::LogCapture log;
    platform::DiskFileSystem fs;
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, CONTENT_DIR);
    std::string lines;
    // Collected so that a failed count shows which messages caused it.
    for (const auto& l : log.lines) lines += l.message + "\n";
    EXPECT_EQ(report.errors, 0) << lines;
    EXPECT_EQ(report.warnings, 0) << lines;
    // An empty folder would also give no errors and no warnings.
    EXPECT_GT(report.assets, 0);
    EXPECT_NE(engine::Assets::Find("scenes/Demo"), nullptr);
    engine::Assets::Clear();
}

// The sounds game code names are there, at their level; loops are seamless; the mixer exposes
// the two volumes the audio manager switches.
TEST(ShippedContentTest, SoundsAndTheMixerAreThere) {
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    platform::DiskFileSystem fs;
    ASSERT_TRUE(engine::ContentLoader::LoadAll(fs, CONTENT_DIR).ok());
    const char* effects[] = {"Shot_Pistol",    "Shot_Rifle", "Shot_Shotgun", "Shot_Laser", "Shot_Launcher",
                             "Shot_Loop",      "Explosion",  "Hit_Enemy",    "Hit_Player", "Death_Enemy",
                             "Death_Brute",    "Death_Boss", "Coin",         "Coin_Done",  "Buff_Pickup",
                             "Buff_Collected", "Buff_End",   "Wave",         "Win",        "Lose",
                             "Helicopter"};
    const char* loops[] = {"sfx/Shot_Loop", "sfx/Helicopter", "music/Music_Morning", "music/Music_Dusk",
                           "music/Music_Night"};
    std::vector<std::string> ids;
    for (const char* e : effects) ids.push_back(std::string("sounds/sfx/") + e);
    for (const char* m : {"Music_Morning", "Music_Dusk", "Music_Night"})
        ids.push_back(std::string("sounds/music/") + m);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto* clip = engine::Assets::Get<engine::AudioClip>(id);
        ASSERT_NE(clip, nullptr);
        float peak = 0.f;
        // The peak is the largest distance from zero on either side, so a sample of -0.8 gives
        // 0.8. It must equal the recipe's volume, which means the clip data already has that
        // volume applied.
        for (float x : clip->data()) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.1f);
        EXPECT_NEAR(peak, clip->recipe.volume, 1e-6f);
        // True only for ids in loops, so the flag is checked both ways: a one-shot marked as
        // seamless fails as well.
        const bool loop = std::any_of(std::begin(loops), std::end(loops),
                                      [&](const char* l) { return id == std::string("sounds/") + l; });
        EXPECT_EQ(clip->recipe.seamlessLoop, loop);
        EXPECT_LE(clip->length(), loop ? 10.f : 4.f);
    }
    const auto* mixer = engine::Assets::Get<engine::AudioMixer>("sounds/mixer/Mixer");
    ASSERT_NE(mixer, nullptr);
    // Starts at 1 so that the music volume of 0 checked below must have come from a GetFloat call;
    // the effects volume is only checked to exist.
    float volume = 1.f;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", volume));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", volume));
    EXPECT_EQ(volume, 0.f);
    engine::Assets::Clear();
}

}  // namespace
