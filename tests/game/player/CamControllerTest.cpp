// The camera rig: the follow's smoothing and its tightening after a win, the reactions on the rig's
// animator, and the shipped rig controller's shake weighed by the wave's charge.
#include "game/player/CamController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;

/// A controller whose triggers stay set (no transitions), so a test reads which reactions arrived.
void AddRigParameters(engine::AnimatorController& c) {
    for (const char* trigger : {"Reset", "EnterGame", "SpecialAttack", "Won", "Died"})
        c.parameters.push_back({trigger, engine::AnimatorControllerParameterType::Trigger});
    c.parameters.push_back({"SpecialRatio", engine::AnimatorControllerParameterType::Float});
}

class CamControllerTest : public CharacterScene {
protected:
    CamControllerTest() {
        AddRigParameters(plainController);
        AddRigParameters(ownController);
        SpawnPlayer();
        rig = world.CreateGameObject("Rig", &root->transform());
        rig->transform().SetPosition({-20.f, 0.f, 7.f});
        cam = rig->AddComponent<CamController>();
        cam->defaultController = &plainController;
    }
    void AddAnimator() {
        cam->anim = rig->AddComponent<engine::Animator>();
        cam->anim->runtimeAnimatorController = &plainController;
    }
    /// The character walks at `velocity` for `frames` frames (it has moved when the rig follows).
    void Walk(engine::Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            player->transform()->SetPosition(player->transform()->position() + velocity * kFrame);
            Tick();
        }
    }
    float Lag() const { return glm::length(player->transform()->position() - rig->transform().position()); }

    engine::AnimatorController plainController, ownController;
    engine::GameObject* rig = nullptr;
    CamController* cam = nullptr;
};

// With or without an animator on the rig, the follow is the same until the win; only a rig with an
// animator plays the reactions and tightens its follow.
class CamFollowTest : public CamControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CamFollowTest, SnapsOnSetupTrailsAtASteadyLagAndTightensAfterTheWin) {
    const bool animated = GetParam();
    if (animated) AddAnimator();
    player->transform()->SetPosition({3.f, 0.f, 4.f});
    cam->posVelocity = {9.f, 0.f, 9.f};
    cam->smoothTimeRuntime = 0.7f;
    cam->Setup(player);
    EXPECT_EQ(rig->transform().position(), engine::Vector3(3.f, 0.f, 4.f));
    EXPECT_EQ(cam->posVelocity, engine::Vec3::zero);
    EXPECT_EQ(cam->smoothTimeRuntime, 0.2f);

    // At 5 units per second a 0.2 s spring settles about speed x smoothing behind: 0.95 at 50 frames a
    // second, as the character has already moved when the rig follows.
    const engine::Vector3 velocity{0.f, 0.f, 5.f};
    Walk(velocity, 75);
    const float lag = Lag();
    EXPECT_NEAR(lag, 0.952f, 0.005f);
    Walk(velocity, 25);
    EXPECT_NEAR(Lag(), lag, 1e-3f) << "the lag is steady";

    cam->OnSpecialAttack(0.6f);
    cam->Won();
    cam->Died();
    if (animated) {
        EXPECT_FLOAT_EQ(cam->anim->GetFloat("SpecialRatio"), 0.6f);
        for (const char* trigger : {"Reset", "SpecialAttack", "Won", "Died"})
            EXPECT_TRUE(cam->anim->GetBool(trigger)) << trigger;
    }
    Walk(velocity, 10);  // 0.2 s
    if (animated) {
        EXPECT_NEAR(cam->smoothTimeRuntime, 0.f, 1e-6f);
        EXPECT_LT(Lag(), 1e-3f) << "the rig sticks to the character";
    } else {
        EXPECT_EQ(cam->smoothTimeRuntime, 0.2f) << "a rig without animator ignores the win";
        EXPECT_NEAR(Lag(), lag, 1e-3f);
    }

    // The next level's set-up snaps the rig and restores the smoothing.
    player->transform()->SetPosition({-5.f, 0.f, 0.f});
    cam->Setup(player);
    EXPECT_EQ(rig->transform().position(), engine::Vector3(-5.f, 0.f, 0.f));
    EXPECT_EQ(cam->smoothTimeRuntime, 0.2f);
    EXPECT_EQ(cam->smoothTimeTarget, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, CamFollowTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Animated" : "WithoutAnimator"; });

TEST_F(CamControllerTest, SetupPicksTheCharactersControllerListensToItsWaveAndSetsTheDepthKeyword) {
    AddAnimator();
    auto* camera = rig->AddComponent<engine::Camera>();
    cam->cam = camera;
    for (const auto mode : {engine::DepthTextureMode::Depth, engine::DepthTextureMode::None}) {
        camera->depthTextureMode = mode;
        cam->Setup(player);
        EXPECT_EQ(engine::Shader::IsKeywordEnabled("DEPTH_PASS"), mode != engine::DepthTextureMode::None);
    }
    EXPECT_EQ(cam->anim->runtimeAnimatorController.get(), &plainController);

    player->overrideCameraAnimationController = &ownController;
    cam->Setup(player);
    EXPECT_EQ(cam->anim->runtimeAnimatorController.get(), &ownController);
    player->specialAttackController->onSpecialAttack.Invoke(0.35f);
    EXPECT_FLOAT_EQ(cam->anim->GetFloat("SpecialRatio"), 0.35f);
    EXPECT_TRUE(cam->anim->GetBool("SpecialAttack"));
    EXPECT_FALSE(cam->anim->GetBool("EnterGame"));
    cam->EnterGame();
    EXPECT_TRUE(cam->anim->GetBool("EnterGame"));
}

// The shipped controller on a rig laid out as the scene's: Orbit / Boom / Shake.
class ShippedRigTest : public CamControllerTest {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        engine::MemoryFileSystem fs;
        std::ifstream in(std::filesystem::path(CONTENT_DIR) / "defs/animations/CameraRig.json");
        std::stringstream text;
        text << in.rdbuf();
        fs.files["content/defs/animations/CameraRig.json"] = text.str();
        const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "content");
        ASSERT_TRUE(report.ok()) << report.Summary();
    }
    static void TearDownTestSuite() { engine::Assets::Clear(); }

    ShippedRigTest() {
        engine::GameObject* orbit = world.CreateGameObject("Orbit", &rig->transform());
        engine::GameObject* boom = world.CreateGameObject("Boom", &orbit->transform());
        shake = world.CreateGameObject("Shake", &boom->transform());
        cam->defaultController = engine::Assets::Get<engine::AnimatorController>("defs/animations/CameraRig");
        cam->anim = rig->AddComponent<engine::Animator>();
        cam->anim->runtimeAnimatorController = cam->defaultController;
        cam->Setup(player);
        cam->EnterGame();
        Tick(60);
    }
    /// The largest offset of the shake node over the half second after a wave of charge `ratio`.
    float PeakShake(float ratio) {
        player->specialAttackController->onSpecialAttack.Invoke(ratio);
        float peak = 0.f;
        for (int i = 0; i < 25; ++i) {
            Tick();
            peak = std::max(peak, glm::length(shake->transform().localPosition()));
        }
        Tick(10);
        return peak;
    }

    engine::GameObject* shake = nullptr;
};

TEST_F(ShippedRigTest, TheShakeGrowsWithTheChargeOfTheWave) {
    ASSERT_NE(cam->defaultController.get(), nullptr);
    const float full = PeakShake(1.f);
    EXPECT_GT(full, 0.3f);
    for (const float ratio : {0.f, 0.25f, 0.5f, 1.f})
        EXPECT_NEAR(PeakShake(ratio), ratio * full, 0.01f) << "charge " << ratio;
    EXPECT_EQ(shake->transform().localPosition(), engine::Vec3::zero) << "at rest between shakes";
}

}  // namespace
