/*
 * Checks that the audio manager switches sound through mixer volumes and the listener, and that
 * music changes never leave more than the wanted source playing. The fixture builds a mixer whose
 * two exposed parameters drive the effect and music groups, and hands it to a manager beside a
 * listener. Tests call the manager, advance the world in steps of 0.1 s and read volumes and
 * playing states, since a cross-fade progresses with frames.
 */
#include "toolkit/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace {

using Pelk::Toolkit::AudioManager;

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        sfx.parent = &master;
        music.parent = &master;
        mixer.name = "Mixer";
        // The manager knows the groups only by these parameter names, so they must match the two
        // names assigned below.
        mixer.exposedParameters = {{"SFXVolume", &sfx}, {"MusicVolume", &music}};
        manager->mixer = &mixer;
        manager->listener = listener;
        manager->sfxVolumeParamName = "SFXVolume";
        manager->musicVolumeParamName = "MusicVolume";
    }
    // Makes a looping source that isn't playing, so it runs until the manager stops it, however
    // many frames a test takes.
    engine::AudioSource* Music(const char* name) {
        engine::GameObject* go = world.CreateGameObject(name);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = clip.get();
        s->loop = true;
        s->playOnAwake = false;
        return s;
    }
    float Param(const char* name) const {
        // Starts at a value the tests never expect, so a failed read can't pass for a real volume.
        float v = 1.f;
        EXPECT_TRUE(mixer.GetFloat(name, v));
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }

    testing_support::LogCapture log;
    engine::World world;
    engine::AudioMixerGroup master, sfx, music;
    engine::AudioMixer mixer;
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Theme", 8000, 1000);  // 8 s
    // Members are initialised in the order they are declared: the world must come before this
    // object, and the object before its listener and manager. The constructor body then uses them
    // all.
    engine::GameObject* audio = world.CreateGameObject("Audio");
    engine::AudioListener* listener = audio->AddComponent<engine::AudioListener>();
    AudioManager* manager = audio->AddComponent<AudioManager>();
};

TEST_F(AudioManagerTest, SwitchesGroupsThroughTheirExposedVolumesAndTheMixThroughTheListener) {
    // The arguments switch the listener, the effects and the music, in that order. A parameter of
    // -100 stands for off and 0 for full volume, which the gain checks below confirm as 0 and 1.
    manager->Setup(false, false, false);
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(Param("SFXVolume"), -100.f);
    EXPECT_EQ(Param("MusicVolume"), -100.f);

    manager->Setup(true, true, false);
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(Param("SFXVolume"), 0.f);
    EXPECT_EQ(Param("MusicVolume"), -100.f);
    EXPECT_EQ(music.effectiveGain(), 0.f);
    EXPECT_EQ(sfx.effectiveGain(), 1.f);

    // The player's sound switch: both groups, the listener stays on.
    manager->SetSFXEnabled(false);
    manager->SetMusicEnabled(false);
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(Param("SFXVolume"), -100.f);
    EXPECT_EQ(Param("MusicVolume"), -100.f);
    manager->SetSFXEnabled(true);
    manager->SetMusicEnabled(true);
    EXPECT_EQ(Param("SFXVolume"), 0.f);
    EXPECT_EQ(Param("MusicVolume"), 0.f);
    EXPECT_TRUE(log.lines.empty());

    // Without a mixer, switching does nothing but warn, naming the parameter it couldn't set.
    manager->mixer = nullptr;
    manager->SetSFXEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioManager has no mixer to switch \"SFXVolume\""));
}

TEST_F(AudioManagerTest, PlayMusicReplacesTheCurrentMusicAtFullVolume) {
    engine::AudioSource* a = Music("A");
    engine::AudioSource* b = Music("B");
    // A volume below 1 shows that PlayMusic resets it instead of keeping what an earlier fade
    // left.
    b->volume = 0.2f;
    manager->PlayMusic(a);
    EXPECT_TRUE(a->isPlaying());
    manager->PlayMusic(b);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(b->volume, 1.f);
    EXPECT_EQ(manager->currentMusicSource.get(), b);
    manager->StopCurrentMusic();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(manager->currentMusicSource);
}

TEST_F(AudioManagerTest, CrossFadeMovesTheVolumesFrameByFrameThenStopsTheOldMusic) {
    engine::AudioSource* a = Music("A");
    engine::AudioSource* b = Music("B");
    manager->PlayMusic(a);
    // The new source becomes current and starts silent at once, before any frame. Each 0.1 s frame
    // is a quarter of the 0.4 s fade, so the volumes go to 0.75 and 0.25 after one frame. The
    // fourth frame ends the fade and stops the old source.
    manager->CrossFadeMusic(b, 0.4f);
    EXPECT_EQ(manager->currentMusicSource.get(), b);
    EXPECT_TRUE(manager->crossFadeRoutine);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FLOAT_EQ(a->volume, 1.f);
    EXPECT_FLOAT_EQ(b->volume, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(a->volume, 0.75f);
    EXPECT_FLOAT_EQ(b->volume, 0.25f);
    Frames(2);
    EXPECT_NEAR(b->volume, 0.75f, 1e-5f);
    EXPECT_TRUE(a->isPlaying());
    Frames(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(b->volume, 0.75f, 1e-5f);  // keeps the last volume of the fade
    EXPECT_FALSE(manager->crossFadeRoutine);
}

TEST_F(AudioManagerTest, InterruptedOrEmptyCrossFadesLeaveNoMusicBehind) {
    engine::AudioSource* a = Music("A");
    engine::AudioSource* b = Music("B");
    engine::AudioSource* c = Music("C");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1.f);
    // At this point both a and b are playing at part volume, so PlayMusic has to stop both ends of
    // the fade, not just the current music.
    Frames(3);
    manager->PlayMusic(c);  // a was fading out: it stops instead of playing on at part volume
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().playingCount(), 1u);

    manager->CrossFadeMusic(a, 1.f);
    Frames(5);
    manager->CrossFadeMusic(a, 1.f);  // already the current music: it plays on, at full volume
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(a->volume, 1.f);
    // Two seconds is longer than the whole fade, so a routine left running would have had time to
    // stop or change something.
    Frames(20);
    EXPECT_TRUE(a->isPlaying());

    // With no duration the switch happens within the call, and no routine is started.
    manager->CrossFadeMusic(b, 0.f);  // a cut
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(b->volume, 1.f);
    EXPECT_FALSE(manager->crossFadeRoutine);
}

}  // namespace
