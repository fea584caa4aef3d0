/*
 * Checks how decibel values become linear gains, how a group's gain depends on its ancestors, and
 * how mixer content ties parameter names to groups. The first two tests work on plain local
 * objects. The content tests write JSON into a memory file system, load it, and then inspect the
 * resulting assets or the logged errors. Their fixture registers the engine types before loading
 * and clears the global asset table before and after a test, so no group carries over.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

TEST(AudioMixerTest, DecibelsTurnIntoGainsWithASilenceFloor) {
    // Gain is 10^(dB/20), so -20 gives 0.1 and 20 gives 10. The curve is cut at both ends: -79.9
    // still yields about 0.0001 but -80 yields exactly 0, and 35 dB yields the same 10 as 20 dB.
    const std::pair<float, float> cases[] = {{0.f, 1.f},           {-6.0206f, 0.5f}, {-20.f, 0.1f},
                                             {-79.9f, 1.0116e-4f}, {-80.f, 0.f},     {-100.f, 0.f},
                                             {20.f, 10.f},         {35.f, 10.f}};
    // The tolerance is a thousandth of the expected gain, so it shrinks to 0 for the silent cases,
    // which must match exactly.
    for (const auto& [db, gain] : cases) EXPECT_NEAR(engine::DecibelsToGain(db), gain, gain * 1e-3f) << db;
}

TEST(AudioMixerTest, GroupsScaleByTheirParentsAndMuteSilencesTheBranch) {
    engine::AudioMixerGroup master, sfx, music;
    sfx.parent = &master;
    music.parent = &master;
    master.volume = -6.0206f;
    sfx.volume = -20.f;
    // Gains multiply up the parent chain: 0.1 for sfx times 0.5 for master is 0.05.
    EXPECT_NEAR(sfx.effectiveGain(), 0.05f, 1e-4f);
    EXPECT_NEAR(music.effectiveGain(), 0.5f, 1e-4f);

    sfx.mute = true;
    EXPECT_EQ(sfx.effectiveGain(), 0.f);
    EXPECT_NEAR(music.effectiveGain(), 0.5f, 1e-4f);
    sfx.mute = false;
    master.mute = true;
    EXPECT_EQ(sfx.effectiveGain(), 0.f);
    EXPECT_EQ(music.effectiveGain(), 0.f);
}

class AudioMixerContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Assets::Clear();
        fs.files["content/mix/Master.json"] = R"({"$type": "AudioMixerGroup"})";
        fs.files["content/mix/SFX.json"] =
            R"({"$type": "AudioMixerGroup", "parent": "mix/Master", "volume": -3})";
    }
    void TearDown() override { engine::Assets::Clear(); }
    engine::MemoryFileSystem fs;
};

TEST_F(AudioMixerContentTest, ExposedParametersSetAndReadTheirGroupsVolume) {
    fs.files["content/mix/Mixer.json"] =
        R"({"$type": "AudioMixer", "exposedParameters": [{"name": "SFXVolume", "group": "mix/SFX"}]})";
    ASSERT_TRUE(engine::ContentLoader::LoadAll(fs, "content").ok());
    auto* mixer = engine::Assets::Get<engine::AudioMixer>("mix/Mixer");
    auto* sfx = engine::Assets::Get<engine::AudioMixerGroup>("mix/SFX");
    ASSERT_TRUE(mixer && sfx);

    float value = 1.f;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", value));
    // The -3 comes from SFX.json, so the parameter reads the group's own volume.
    EXPECT_EQ(value, -3.f);
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -100.f));
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -100.f);  // kept as set
    EXPECT_EQ(sfx->effectiveGain(), 0.f);
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", 0.f));
    EXPECT_EQ(sfx->effectiveGain(), 1.f);

    testing_support::LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.f));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_EQ(value, -100.f);  // untouched
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mixer Mixer exposes no parameter \"Nope\""));
}

TEST_F(AudioMixerContentTest, MixerFaultsAreContentErrors) {
    testing_support::LogCapture log;
    fs.files["content/mix/Mixer.json"] = R"({"$type": "AudioMixer", "exposedParameters": [
        {"name": "Volume", "group": "mix/SFX"}, {"name": "Volume", "group": "mix/Master"}, {"name": "Lost"}]})";
    fs.files["content/mix/Loop.json"] = R"({"$type": "AudioMixerGroup", "parent": "mix/Loop"})";
    const auto report = engine::ContentLoader::LoadAll(fs, "content");
    // One error each for the repeated name, the entry without a group, and the group that is its
    // own parent.
    EXPECT_EQ(report.errors, 3);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "content/mix/Mixer.json: /exposedParameters/1/name: \"Volume\" is exposed twice"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "content/mix/Mixer.json: /exposedParameters/2/group: expected a mixer group"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "content/mix/Loop.json: /parent: the group is its own ancestor"));
}

}  // namespace
