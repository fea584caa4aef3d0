/*
 * Checks that playing a sound effect creates a child object under a given parent, either built
 * from scratch or copied from a template, and that it goes away when it should. The tests cover
 * the end of the sound, the release of the parent to its pool and templates that opt out of
 * destruction. The last test checks how the pitch follows musical scales.
 */
#include "toolkit/audio/SFX.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/toolkit/pooling/PoolsFixture.h"

namespace {

using Pelk::Toolkit::SFX;
using Pelk::Toolkit::SFXInstance;

class SFXTest : public pools_test::PoolsFixture {
protected:
    SFXTest() { clip->name = "Shot"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }

    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Shot", 800, 8000);  // 0.1 s
    engine::AudioMixerGroup group;
    // The world belongs to the base fixture, which is fully constructed before this initialiser
    // runs.
    engine::GameObject* holder = world.CreateGameObject("Holder");
};

TEST_F(SFXTest, NothingPlaysWithoutAClipOrATemplate) {
    // With neither clip nor template, Play returns null and leaves no empty child behind.
    const SFX empty;
    EXPECT_EQ(empty.Play(&holder->transform()), nullptr);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().playingCount(), 0u);
}

TEST_F(SFXTest, PlayMakesANamedTwoDimensionalInstanceThatFollowsItsParentAndEndsWithTheSound) {
    // A position away from the origin shows that the instance is placed at its parent.
    holder->transform().SetPosition({4, 0, 2});
    SFX sfx;
    sfx.clip = clip.get();
    sfx.group = &group;
    SFXInstance* instance = sfx.Play(&holder->transform());
    ASSERT_NE(instance, nullptr);
    engine::GameObject* go = instance->gameObject();
    EXPECT_EQ(go->name, "SFX_Shot");
    EXPECT_EQ(go->parent(), holder);
    EXPECT_EQ(go->transform().position(), engine::Vector3(4, 0, 2));
    engine::AudioSource* source = instance->audioSource.get();
    ASSERT_EQ(source, go->GetComponent<engine::AudioSource>());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.get(), clip.get());
    EXPECT_EQ(source->outputAudioMixerGroup.get(), &group);
    EXPECT_EQ(source->spatialBlend, 0.f);
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_TRUE(instance->autoDestroyOnEnd);

    // The reference turns false once the object is destroyed, so it can be tested safely
    // afterwards. Four frames of 0.02 s make 0.08 s, still inside the 0.1 s clip; six make 0.12 s,
    // past its end.
    engine::Ref<engine::GameObject> ref(go);
    Frames(4);
    EXPECT_TRUE(ref);
    Frames(2);  // the sound has ended: the instance destroys its object
    EXPECT_FALSE(ref);
}

TEST_F(SFXTest, ASoundOnAnObjectReleasedToItsPoolStopsAndIsDestroyed) {
    MakeManager();
    pools_test::PooledObject* pickup = Get(*bullet);
    SFX sfx;
    sfx.clip = clip.get();
    SFXInstance* instance = sfx.Play(pickup->transform());
    engine::Ref<engine::GameObject> ref(instance->gameObject());
    engine::AudioSource* source = instance->audioSource.get();
    pools_test::PoolsManager::ReleaseObject(pickup->gameObject());
    // The sound stops during the release itself, while the object is destroyed by the next tick.
    // The raw source pointer is therefore read before that tick.
    EXPECT_FALSE(source->isPlaying());
    world.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(pickup->transform()->childCount(), 0u);
}

TEST_F(SFXTest, ACustomTemplateIsCopiedAtTheParentAndKeepsItsOwnSettings) {
    engine::GameObject templ("Loop");
    // This offset must not reach the copy, which is checked below to sit at the parent's own
    // position.
    templ.transform().SetLocalPosition({1, 1, 1});
    auto* source = templ.AddComponent<engine::AudioSource>();
    source->spatialBlend = 1.f;
    source->playOnAwake = false;
    auto* templInstance = templ.AddComponent<SFXInstance>();
    templInstance->audioSource = source;
    templInstance->autoDestroyOnEnd = false;

    SFX sfx;
    sfx.customTemplate = templInstance;
    SFXInstance* plain = sfx.Play(&holder->transform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->gameObject()->name, "SFX_noclip");
    EXPECT_EQ(plain->transform()->localPosition(), engine::Vec3::zero);
    // The copied instance must refer to the source on its own object, not to the template's.
    EXPECT_NE(plain->audioSource.get(), source);
    EXPECT_EQ(plain->audioSource.get(), plain->GetComponent<engine::AudioSource>());
    EXPECT_FALSE(plain->audioSource->isPlaying());

    // The template has playOnAwake off, so the sound can only be started by Play, which does so
    // when there is a clip.
    sfx.clip = clip.get();
    SFXInstance* loud = sfx.Play(&holder->transform());
    EXPECT_EQ(loud->gameObject()->name, "SFX_Shot");
    EXPECT_EQ(loud->audioSource->spatialBlend, 1.f);
    EXPECT_TRUE(loud->audioSource->isPlaying());
    engine::Ref<SFXInstance> kept(loud);
    Frames(10);
    EXPECT_TRUE(kept);  // not destroyed at the end
}

TEST_F(SFXTest, PitchRisesBySemitonesAndAlongScales) {
    SFX sfx;
    sfx.clip = clip.get();
    SFXInstance* instance = sfx.Play(&holder->transform());
    struct Case {
        std::span<const std::int32_t> scale;
        std::int32_t count;
        int semitones;
    };
    // Counts past the end of the major scale go on an octave higher: 7 gives 12 semitones and 8
    // gives 12 + 2 = 14. A negative count or an empty scale leaves the pitch at 1.
    const Case cases[] = {
        {SFXInstance::majorScale, 0, 0},
        {SFXInstance::majorScale, 1, 2},
        {SFXInstance::majorScale, 3, 5},
        {SFXInstance::majorScale, 7, 12},
        {SFXInstance::majorScale, 8, 14},
        {SFXInstance::majorScale, -3, 0},
        {SFXInstance::majorScaleLoop, 7, -2},
        {SFXInstance::majorScaleMirrored, 14, 0},
        {SFXInstance::test, 4, 0},
        {{}, 5, 0},
    };
    // All cases reuse one instance, so each call must set the pitch from scratch rather than
    // multiply the previous one.
    for (const Case& c : cases) {
        instance->RisingPitchShiftingScale(c.scale, c.count);
        EXPECT_FLOAT_EQ(instance->audioSource->pitch, static_cast<float>(std::pow(1.06, c.semitones)))
            << c.count;
    }
    instance->RisingPitchShiftingSemiTone(1);
    EXPECT_FLOAT_EQ(instance->audioSource->pitch, 1.06f);
}

}  // namespace
