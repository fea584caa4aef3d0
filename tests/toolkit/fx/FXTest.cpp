/*
 * Checks that playing an effect template takes a copy from the pool, places it at a spawner and
 * starts whatever the effect has: particles, animator, sound and camera trigger. The fixture
 * builds a template whose one particle system sits on a child object. Tests add optional parts to
 * the template before playing it, because the copy is made from the template as it stands at that
 * moment.
 */
#include "toolkit/fx/FX.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/JsonUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "tests/toolkit/pooling/PoolsFixture.h"
#include "toolkit/audio/SFXInstance.h"
#include "toolkit/fx/FXCamAnimator.h"

namespace {

using namespace pools_test;
using Pelk::Toolkit::FX;
using Pelk::Toolkit::FXCamAnimator;

class FXTest : public PoolsFixture {
protected:
    // The spawner and the level node already exist when this body runs, since base members and
    // default member initializers come first.
    FXTest() {
        effect = MakeTemplate("Spark");
        fx = effect->AddComponent<FX>();
        engine::GameObject* burst = effect->AddChild(std::make_unique<engine::GameObject>("Burst"));
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        // With playing on awake switched off, particles seen playing must have been started by the
        // effect itself.
        ps->playOnAwake = false;
        ps->looping = false;
        fx->particlesArray.emplace_back(ps);
        // A position away from the origin and a quarter turn make a copy left at the default
        // placement fail the checks.
        spawner->transform().SetPositionAndRotation({3.f, 0.f, 4.f}, engine::Quat::Euler(0.f, 90.f, 0.f));
    }
    // Reads the system through the copy's own array, so a copy whose array still pointed at the
    // template's child would show up as the template playing.
    static engine::ParticleSystem& Burst(FX& copy) { return *copy.particlesArray.front(); }

    std::unique_ptr<engine::GameObject> effect;
    FX* fx = nullptr;
    engine::GameObject* spawner = world.CreateGameObject("Enemy", &level->transform());
};

TEST_F(FXTest, EachPlayTakesACopyFromThePoolAtTheSpawnerAndPlaysItsParticles) {
    MakeManager();
    FX* first = fx->PlayInstance(&spawner->transform(), &level->transform());
    // The first copy is still in use, so the pool has to make a second one instead of handing out
    // the same object twice.
    FX* second = FX::TryPlayInstance(fx, &spawner->transform(), &level->transform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    for (FX* copy : {first, second}) {
        EXPECT_EQ(copy->gameObject()->parent(), level);
        EXPECT_TRUE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->transform()->position(), engine::Vector3(3.f, 0.f, 4.f));
        // Compared as an angle with a small tolerance, because rotations that passed through float
        // arithmetic need not match bit for bit.
        EXPECT_LT(engine::Quat::Angle(copy->transform()->rotation(), spawner->transform().rotation()), 0.01f);
        EXPECT_TRUE(Burst(*copy).isPlaying()) << "no sound, animator or camera trigger needed";
        EXPECT_EQ(copy->SfxInstance(), nullptr);
    }
    EXPECT_EQ(first->gameObject()->name, "Spark_0");
    EXPECT_EQ(second->gameObject()->name, "Spark_1");
    EXPECT_FALSE(Burst(*fx).isPlaying()) << "the template itself never plays";

    // A copy handed back is the next one handed out, playing again; stopping stops its systems.
    PoolsManager::ReleaseObject(first->gameObject());
    FX* third = fx->PlayInstance(&spawner->transform(), nullptr);
    EXPECT_EQ(third, first);
    EXPECT_EQ(third->gameObject()->parent(), spawner)
        << "without another parent the effect follows its spawner";
    EXPECT_TRUE(Burst(*third).isPlaying());
    third->StopParticles();
    EXPECT_FALSE(Burst(*third).isPlaying());
}

TEST_F(FXTest, DefaultsAndEmptyEffects) {
    // The static form accepts a missing effect and returns null, so callers need no check of their
    // own.
    EXPECT_EQ(FX::TryPlayInstance(nullptr, &spawner->transform(), nullptr), nullptr);
    // PlayNow takes no arguments, so this transform supplies both the position and the parent of
    // the copy.
    fx->defaultSpawningCont = &spawner->transform();
    FX* copy = fx->PlayNow();  // no manager: a plain copy, with the pool's warning
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->parent(), spawner);
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(3.f, 0.f, 4.f));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"));
}

TEST_F(FXTest, PlayStartsTheAnimatorTheSoundAndTheCameraTrigger) {
    MakeManager();
    // One controller serves both animators. It lists no transitions, and no tick comes between the
    // play and the checks, so the triggers can still be read as set.
    engine::AnimatorController controller;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(
        R"({"parameters": [{"name": "Play", "type": "Trigger"}, {"name": "Shake", "type": "Trigger"}],
            "layers": [{"states": [{"name": "Idle"}]}]})",
        controller));
    fx->animator = effect->AddComponent<engine::Animator>();
    fx->animator->runtimeAnimatorController = &controller;
    const auto clip = engine::AudioClip::Create("Boom", 800, 8000);
    fx->soundFx.clip = clip.get();
    // The effect holds just the trigger's name. It has no reference to the camera, which is
    // reached through the FXCamAnimator on the camera object.
    fx->cameraTrigger = "Shake";

    engine::GameObject* camObject = world.CreateGameObject("Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<engine::Camera>();
    auto* camAnimator = camObject->AddComponent<engine::Animator>();
    camAnimator->runtimeAnimatorController = &controller;
    camObject->AddComponent<FXCamAnimator>()->animator = camAnimator;

    FX* copy = fx->PlayInstance(&spawner->transform(), &level->transform());
    ASSERT_NE(copy, nullptr);
    // "Play" is set nowhere on the effect, so it is the trigger name that FX itself uses, whereas
    // "Shake" comes from cameraTrigger.
    EXPECT_TRUE(copy->animator->GetBool("Play"));
    EXPECT_TRUE(camAnimator->GetBool("Shake"));
    ASSERT_NE(copy->SfxInstance(), nullptr);
    EXPECT_EQ(copy->SfxInstance()->gameObject()->parent(), copy->gameObject())
        << "the sound follows the effect";
    EXPECT_TRUE(copy->SfxInstance()->audioSource->isPlaying());

    // Handing the effect back ends its sound with it.
    const engine::Ref<Pelk::Toolkit::SFXInstance> sound = copy->SfxInstance();
    PoolsManager::ReleaseObject(copy->gameObject());
    // The tick lets the pending destruction finish. The Ref then turns false, which shows that the
    // sound object is gone and not merely silent.
    world.Tick(0.02f);
    EXPECT_FALSE(sound);
}

}  // namespace
