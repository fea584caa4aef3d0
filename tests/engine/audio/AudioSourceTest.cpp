/*
 * Drives audio sources through a world ticked in fixed steps and checks when playback starts,
 * advances and ends, and which voices the audio system gathers. No audio output takes part:
 * playback time moves only through the ticks, and gains are read from the gathered voices. The
 * fixture supplies one short clip and one listener, which the tests share with the sources they
 * create.
 */
#include "engine/audio/AudioSource.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 0.02f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The object is inactive while the source is set up, so clip and playOnAwake are already in
    // place when the final SetActive(true) enables it. Adding the component to an active object
    // would enable it before those fields were set.
    engine::AudioSource* MakeSource(const engine::AudioClip* c, bool playOnAwake = false) {
        engine::GameObject* go = world.CreateGameObject("Source");
        go->SetActive(false);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = c;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame count, so a quotient just under 4 for 0.08
        // s still gives 4 ticks, not 3.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Tick(kFrame);
    }
    std::vector<engine::AudioVoice> Voices() {
        std::vector<engine::AudioVoice> v;
        world.GetSystem<engine::AudioSystem>().GatherVoices(v);
        return v;
    }

    testing_support::LogCapture log;
    engine::World world;
    // The length falls between the fourth frame (0.08 s) and the fifth (0.10 s), so no check lands
    // on the exact end of the clip.
    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Clip", 790, 8000);  // 0.09875 s
    engine::GameObject* ear = world.CreateGameObject("Ear");
    engine::AudioListener* listener = ear->AddComponent<engine::AudioListener>();
};

TEST_F(AudioSourceTest, APlayingSoundEndsAfterItsClipWithoutAnOutput) {
    engine::AudioSource* s = MakeSource(clip.get());
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Run(0.08f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.08f, 1e-4f);
    Run(0.02f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);

    s->pitch = 2.f;  // twice as fast, so half as long
    s->Play();
    // At double pitch the clip lasts 0.049375 s, so it still plays after two frames (0.04 s) and
    // has ended after three (0.06 s).
    Run(0.04f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.02f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnUnscaledTime) {
    engine::AudioSource* s = MakeSource(clip.get());
    s->Play();
    // The time scale is static and would outlast this test, so it is set back to 1 once the frames
    // have run.
    engine::Time::SetTimeScale(0.f);
    Run(0.12f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilLoopIsClearedThenPlaysThePassOut) {
    engine::AudioSource* s = MakeSource(clip.get());
    s->loop = true;
    s->Play();
    Run(0.26f);
    EXPECT_TRUE(s->isPlaying());
    // Thirteen frames make 0.26 s. Two full passes take 0.1975 s, which leaves 0.0625 s of the
    // third. The next two frames reach 0.0825 s, still inside the pass, and 0.1025 s, past its
    // end.
    EXPECT_NEAR(s->time(), 0.0625f, 1e-4f);
    s->loop = false;
    Run(0.02f);
    EXPECT_TRUE(s->isPlaying());  // the pass under way plays out
    Run(0.02f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    engine::AudioSource* s = MakeSource(clip.get(), true);
    EXPECT_TRUE(s->isPlaying());
    const auto firstId = s->playId();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not play a disabled audio source"));
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NE(s->playId(), firstId);  // a new play

    // Without a clip, neither enabling nor an explicit Play() starts the source, so the count
    // below covers only the first one.
    engine::AudioSource* silent = MakeSource(nullptr, true);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().playingCount(), 1u);
    engine::Destroy(s->gameObject());
    world.Tick(kFrame);
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().playingCount(), 0u);
}

TEST_F(AudioSourceTest, VoicesCarryVolumeGroupsDistanceAndPan) {
    engine::AudioMixerGroup master, sfx;
    sfx.parent = &master;
    sfx.volume = -6.0206f;
    struct Case {
        const char* name;
        float spatialBlend;
        engine::Vector3 position;
        engine::AudioRolloffMode rolloff;
        float volume;
        bool mute;
        bool routed;
        float left, right;
    };
    using enum engine::AudioRolloffMode;
    // Distance and pan are blended separately, then multiplied. At distance 2 the logarithmic
    // level is 0.5 and half spatial brings it to 0.75; a source on the left has a right pan of 0,
    // which half spatial brings to 0.5, so the right gain is 0.75 * 0.5 = 0.375. The linear case
    // gives (100 - 50.5) / (100 - 1) = 0.5.
    const Case cases[] = {
        {"2D at full level", 0.f, {30, 0, 0}, Logarithmic, 1.f, false, false, 1.f, 1.f},
        {"volume", 0.f, {0, 0, 0}, Logarithmic, 0.25f, false, false, 0.25f, 0.25f},
        {"muted", 0.f, {0, 0, 0}, Logarithmic, 1.f, true, false, 0.f, 0.f},
        {"through a -6 dB group", 0.f, {0, 0, 0}, Logarithmic, 1.f, false, true, 0.5f, 0.5f},
        {"3D ahead within the minimum distance", 1.f, {0, 0, 1}, Logarithmic, 1.f, false, false, 1.f, 1.f},
        {"3D ahead, logarithmic, 10 units", 1.f, {0, 0, 10}, Logarithmic, 1.f, false, false, 0.1f, 0.1f},
        {"3D ahead, linear, half way", 1.f, {0, 0, 50.5f}, Linear, 1.f, false, false, 0.5f, 0.5f},
        {"3D hard right", 1.f, {2, 0, 0}, Logarithmic, 1.f, false, false, 0.f, 0.5f},
        {"3D left, half spatial", 0.5f, {-2, 0, 0}, Logarithmic, 1.f, false, false, 0.75f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioSource* s = MakeSource(clip.get());
        s->spatialBlend = c.spatialBlend;
        s->transform()->SetPosition(c.position);
        s->rolloffMode = c.rolloff;
        s->maxDistance = c.rolloff == Linear ? 100.f : 500.f;
        s->volume = c.volume;
        s->mute = c.mute;
        if (c.routed) s->outputAudioMixerGroup = &sfx;
        s->Play();
        const std::vector<engine::AudioVoice> voices = Voices();
        // The muted case must produce a voice too, with both gains at 0.
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].gainLeft, c.left, 1e-4f);
        EXPECT_NEAR(voices[0].gainRight, c.right, 1e-4f);
        EXPECT_EQ(voices[0].id, s->playId());
        EXPECT_EQ(voices[0].samples, clip->buffer());
        // The source goes at once, without waiting for a tick, so the next case again finds
        // exactly one voice.
        engine::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioSourceTest, TheLastListenerEnabledIsHeardAndNoneMeansSilence) {
    engine::AudioSource* s = MakeSource(clip.get());
    s->spatialBlend = 1.f;
    s->Play();
    engine::GameObject* far = world.CreateGameObject("FarEar");
    far->transform().SetPosition({0, 0, -10});
    auto* second = far->AddComponent<engine::AudioListener>();
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().listener(), second);
    // The source is 10 units from the new listener, hence 0.1. Disabling that listener hands
    // hearing back to the fixture's own, and the gain returns to 1.
    EXPECT_NEAR(Voices().at(0).gainLeft, 0.1f, 1e-4f);

    second->SetEnabled(false);
    EXPECT_NEAR(Voices().at(0).gainLeft, 1.f, 1e-4f);
    listener->SetEnabled(false);
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(s->isPlaying());  // still playing, silently
}

}  // namespace
