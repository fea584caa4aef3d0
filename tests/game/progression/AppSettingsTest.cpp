#include "game/progression/AppSettings.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using Pelk::Toolkit::AudioManager;
using Pelk::Toolkit::Vibration::VibrationManager;
using Tolvane::AppSettings;
using Tolvane::SavedDataController;

/// A saved record whose two switches start as given, an audio manager over a mixer with effects and
/// music groups, and the settings instance made over both.
class AppSettingsTest : public ::testing::TestWithParam<bool> {
protected:
    AppSettingsTest() {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
        saved = world.CreateGameObject("Saved")->AddComponent<SavedDataController>();
        saved->dataPath = "SavedData.json";
        saved->SavedData().audioEnabled = GetParam();
        saved->SavedData().vibrationEnabled = GetParam();

        sfx.parent = &master;
        music.parent = &master;
        mixer.exposedParameters = {{"SFXVolume", &sfx}, {"MusicVolume", &music}};
        engine::GameObject* audio = world.CreateGameObject("Audio");
        listener = audio->AddComponent<engine::AudioListener>();
        auto* manager = audio->AddComponent<AudioManager>();
        manager->mixer = &mixer;
        manager->listener = listener;
        manager->sfxVolumeParamName = "SFXVolume";
        manager->musicVolumeParamName = "MusicVolume";

        engine::GameObject* go = world.CreateGameObject("Settings");
        go->SetActive(false);
        settings = go->AddComponent<AppSettings>();
        settings->savedDataController = saved;
        settings->audioManager = manager;
        go->SetActive(true);
    }
    ~AppSettingsTest() override {
        VibrationManager::Enabled = true;
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
    }
    /// Whether sound is heard: the whole mix and both groups on, or all three off.
    bool Heard() const {
        float sfxDb = 1.f, musicDb = 1.f;
        EXPECT_TRUE(mixer.GetFloat("SFXVolume", sfxDb));
        EXPECT_TRUE(mixer.GetFloat("MusicVolume", musicDb));
        const bool on = listener->enabled() && sfxDb == AudioManager::kEnabledVolume &&
                        musicDb == AudioManager::kEnabledVolume;
        const bool off = !listener->enabled() && sfxDb == AudioManager::kDisabledVolume &&
                         musicDb == AudioManager::kDisabledVolume;
        EXPECT_TRUE(on || off) << "the mix and its groups agree";
        return on;
    }

    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    engine::World world;
    engine::AudioMixerGroup master, sfx, music;
    engine::AudioMixer mixer;
    engine::AudioListener* listener = nullptr;
    SavedDataController* saved = nullptr;
    AppSettings* settings = nullptr;
};

// The player's switches act from the start and at every flip, whatever they started as. A record that
// starts silent switches the whole mix off; switching sound on must switch it on again.
TEST_P(AppSettingsTest, VibrationAndSoundFollowTheSavedSwitches) {
    const bool start = GetParam();
    EXPECT_EQ(VibrationManager::Enabled, start);
    EXPECT_EQ(Heard(), start);

    settings->SetAudioEnabled(!start);
    settings->SetVibrationsEnabled(!start);
    EXPECT_EQ(Heard(), !start);
    EXPECT_EQ(VibrationManager::Enabled, !start);

    settings->SetAudioEnabled(start);
    EXPECT_EQ(Heard(), start);
    EXPECT_NE(
        fs.files["data/SavedData.json"].find(start ? "\"audioEnabled\":true" : "\"audioEnabled\":false"),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(StartingSwitches, AppSettingsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

}  // namespace
