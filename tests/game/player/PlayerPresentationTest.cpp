// The character's presentation: animation parameters from its movement and events, the hands held on
// the weapon by IK, the firing loop's wandering pitch and its stop, and sounds named by animation events.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/data/JsonUtility.h"
#include "game/GameTypes.h"
#include "game/player/AnimSFX.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerShotSound.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;

// Base for the animator tests: a spawned character and a controller with the parameters they read.
// Its one state has no transitions, so nothing consumes a trigger once it is set and GetBool can
// still read it afterwards.
class PlayerAnimTest : public CharacterScene {
protected:
    PlayerAnimTest() {
        EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(
            R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "MoveSpeedForward", "type": "Float"},
                {"name": "MoveSpeedLateral", "type": "Float"}, {"name": "SpecialRatio", "type": "Float"},
                {"name": "Win", "type": "Trigger"}, {"name": "Die", "type": "Trigger"},
                {"name": "Revive", "type": "Trigger"}, {"name": "SpecialAttack", "type": "Trigger"},
                {"name": "Preview_Shop", "type": "Trigger"}],
                "layers": [{"states": [{"name": "Idle"}]}]})",
            controller));
        SpawnPlayer();
    }
    /// The character's model, animated by a PlayerAnim bound to the character before it wakes.
    PlayerAnim* AddModel() {
        engine::GameObject* model = world.CreateGameObject("Model", player->transform());
        // Inactive while it is wired, so that PlayerAnim wakes in SetActive(true) with player and
        // anim already set; awake any earlier, it would have no character to listen to.
        model->SetActive(false);
        auto* anim = model->AddComponent<engine::Animator>();
        anim->runtimeAnimatorController = &controller;
        auto* pa = model->AddComponent<PlayerAnim>();
        pa->player = player;
        pa->anim = anim;
        model->SetActive(true);
        return pa;
    }

    engine::AnimatorController controller;
};

// One row: the character's yaw in degrees and its world velocity, then the expected floats. speed
// stays in world units, while forward and lateral are the velocity's parts along the character's
// own axes divided by its top speed, so they run from -1 to 1.
struct MoveCase {
    const char* name;
    float yaw;
    engine::Vector3 move;
    float speed, forward, lateral;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerAnimMoveTest : public PlayerAnimTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerAnimMoveTest, MovementFloats) {
    const MoveCase& c = GetParam();
    engine::Animator& anim = *AddModel()->anim;
    player->transform()->SetRotation(engine::Quat::Euler(0.f, c.yaw, 0.f));
    // Set by hand instead of through InputMove, so the case fixes the exact velocity; the next
    // Tick carries it into the animator. Diagonal, for example, has {6, 0, 8}, of length 10, and
    // facing +z that gives 8/10 = 0.8 forward and 6/10 = 0.6 lateral.
    player->LastMoveSpeed = c.move;
    Tick();
    EXPECT_NEAR(anim.GetFloat("MoveSpeed"), c.speed, 1e-4f) << "world units per second";
    EXPECT_NEAR(anim.GetFloat("MoveSpeedForward"), c.forward, 1e-4f);
    EXPECT_NEAR(anim.GetFloat("MoveSpeedLateral"), c.lateral, 1e-4f);
}

// The character's top speed is 10; facing 90 degrees is facing +x, with its right side towards -z.
INSTANTIATE_TEST_SUITE_P(
    Moves, PlayerAnimMoveTest,
    ::testing::Values(MoveCase{"Still", 0.f, {0.f, 0.f, 0.f}, 0.f, 0.f, 0.f},
                      MoveCase{"ForwardAtFullSpeed", 0.f, {0.f, 0.f, 10.f}, 10.f, 1.f, 0.f},
                      MoveCase{"Backwards", 0.f, {0.f, 0.f, -10.f}, 10.f, -1.f, 0.f},
                      MoveCase{"RightAtHalfSpeed", 0.f, {5.f, 0.f, 0.f}, 5.f, 0.f, 0.5f},
                      MoveCase{"Diagonal", 0.f, {6.f, 0.f, 8.f}, 10.f, 0.8f, 0.6f},
                      MoveCase{"FacingEastRunningEast", 90.f, {10.f, 0.f, 0.f}, 10.f, 1.f, 0.f},
                      MoveCase{"FacingEastRunningNorth", 90.f, {0.f, 0.f, 10.f}, 10.f, 0.f, -1.f}),
    [](const auto& p) { return std::string(p.param.name); });

// PlayerAnim subscribes while it wakes: the events are raised right after AddModel, with no frame
// in between, and must still set their triggers. The special attack also passes its float on to
// SpecialRatio.
TEST_F(PlayerAnimTest, TheCharactersEventsAndTheMenuPoseReachTheAnimator) {
    engine::Animator& plain = *AddModel()->anim;
    EXPECT_FALSE(plain.GetBool("Preview_Shop")) << "no preview type: no pose";
    player->deathHandler->onDie.Invoke();
    player->deathHandler->onRevive.Invoke();
    player->winHandler->DidWin();
    player->specialAttackController->onSpecialAttack.Invoke(0.4f);
    for (const char* trigger : {"Die", "Revive", "Win", "SpecialAttack"})
        EXPECT_TRUE(plain.GetBool(trigger)) << trigger;
    EXPECT_FLOAT_EQ(plain.GetFloat("SpecialRatio"), 0.4f);

    // The pose's trigger is named Preview_ plus this type. Waking does not set it, since the check
    // before Tick finds it clear; the model's first frame does.
    player->PreviewType = "Shop";
    engine::Animator& preview = *AddModel()->anim;
    EXPECT_FALSE(preview.GetBool("Preview_Shop"));
    Tick();
    EXPECT_TRUE(preview.GetBool("Preview_Shop")) << "set before the first frame";
}

// The model's hands are markers that the animator's IK pass moves; the weapon carries two grips.
struct IkCase {
    const char* name;
    bool ikActive, rightTarget, leftTarget;
    // The expected result. The right target gates both hands: with a left grip alone neither hand
    // is held, while a right grip alone holds just the right.
    bool rightHeld, leftHeld;
    friend void PrintTo(const IkCase& c, std::ostream* os) { *os << c.name; }
};

class HumanIkTest : public ::testing::TestWithParam<IkCase> {
protected:
    // Only the Arms layer has iKPass set, and that pass is what calls OnAnimatorIK on HumanIk, so
    // without the second layer the hands would stay at rest.
    HumanIkTest() {
        EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(
            R"({"layers": [{"states": [{"name": "Idle"}]}, {"name": "Arms", "iKPass": true, "states": [{"name": "Hold"}]}]})",
            controller));
        engine::GameObject* model = world.CreateGameObject("Model");
        animator = model->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &controller;
        rightHand = &world.CreateGameObject("HandR", &model->transform())->transform();
        rightHand->SetLocalPosition({0.4f, 1.f, 0.f});
        leftHand = &world.CreateGameObject("HandL", &model->transform())->transform();
        leftHand->SetLocalPosition({-0.4f, 1.f, 0.f});
        animator->rightHand = rightHand;
        animator->leftHand = leftHand;
        ik = model->AddComponent<HumanIk>();
        ik->rightRotationOffset = {0.f, 0.f, 90.f};
        ik->leftRotationOffset = {-30.f, 0.f, 0.f};

        engine::GameObject* weapon = world.CreateGameObject("Weapon");
        // The weapon's turn of 45 degrees makes the order of grip rotation and offset matter in
        // On; with an unturned grip both orders would give the same result.
        weapon->transform().SetPositionAndRotation({2.f, 1.2f, 3.f}, engine::Quat::Euler(0.f, 45.f, 0.f));
        gripR = &world.CreateGameObject("GripR", &weapon->transform())->transform();
        gripL = &world.CreateGameObject("GripL", &weapon->transform())->transform();
        gripL->SetLocalPosition({0.f, 0.f, 0.6f});
    }
    void Hold(bool on, bool right, bool left) {
        ik->ikActive = on;
        ik->rightHandTarget = right ? gripR : nullptr;
        ik->leftHandTarget = left ? gripL : nullptr;
        world.Tick(kFrame);
    }
    /// Whether `hand` sits on `grip`, turned as the grip then by `offset`.
    static bool On(const engine::Transform& hand, const engine::Transform& grip, engine::Vector3 offset) {
        return glm::length(hand.position() - grip.position()) < 1e-4f &&
               engine::Quat::Angle(hand.rotation(), grip.rotation() * engine::Quat::Euler(offset)) < 0.01f;
    }
    static bool AtRest(const engine::Transform& hand, float x) {
        // The local position is compared exactly, so a released hand must get back its own
        // starting value; a small remainder of the pull fails.
        return hand.localPosition() == engine::Vector3(x, 1.f, 0.f) &&
               engine::Quat::Angle(hand.localRotation(), engine::Quat::identity) < 0.01f;
    }

    engine::World world;
    engine::AnimatorController controller;
    engine::Animator* animator = nullptr;
    HumanIk* ik = nullptr;
    engine::Transform *rightHand = nullptr, *leftHand = nullptr, *gripR = nullptr, *gripL = nullptr;
};

// Both hands are first put on the grips, so each case starts from a pulled pose. If HumanIk merely
// stopped moving the hands when switched off, they could stay there and fail AtRest.
TEST_P(HumanIkTest, HandsOnTheGripsOnlyWhileActiveWithARightTarget) {
    const IkCase& c = GetParam();
    Hold(true, true, true);
    ASSERT_TRUE(On(*rightHand, *gripR, ik->rightRotationOffset) &&
                On(*leftHand, *gripL, ik->leftRotationOffset));

    Hold(c.ikActive, c.rightTarget, c.leftTarget);
    EXPECT_EQ(On(*rightHand, *gripR, ik->rightRotationOffset), c.rightHeld);
    EXPECT_EQ(On(*leftHand, *gripL, ik->leftRotationOffset), c.leftHeld);
    EXPECT_EQ(AtRest(*rightHand, 0.4f), !c.rightHeld) << "no hand stays pulled towards its grip";
    EXPECT_EQ(AtRest(*leftHand, -0.4f), !c.leftHeld);
    const float right = c.rightHeld ? 1.f : 0.f, left = c.leftHeld ? 1.f : 0.f;
    EXPECT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), right);
    EXPECT_EQ(animator->GetIKRotationWeight(engine::AvatarIKGoal::RightHand), right);
    EXPECT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), left);
    EXPECT_EQ(animator->GetIKRotationWeight(engine::AvatarIKGoal::LeftHand), left);
    EXPECT_EQ(animator->GetLookAtWeight(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Switches, HumanIkTest,
                         ::testing::Values(IkCase{"BothGrips", true, true, true, true, true},
                                           IkCase{"RightGripOnly", true, true, false, true, false},
                                           IkCase{"LeftGripWithoutRight", true, false, true, false, false},
                                           IkCase{"SwitchedOff", false, true, true, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// With no Animator there is nothing to run an IK pass, so OnAnimatorIK is called by hand to reach
// its handling of a null animator.
TEST(HumanIkWithoutAnimator, DoesNothing) {
    engine::World world;
    auto* ik = world.CreateGameObject("Model")->AddComponent<HumanIk>();
    ik->ikActive = true;
    world.Tick(kFrame);
    ik->OnAnimatorIK(0);
    EXPECT_FALSE(ik->animator);
}

class PlayerShotSoundTest : public CharacterScene {
protected:
    // The source starts at pitch 0.5, outside the range 0.9 to 1.1, so the range checks hold only
    // if PlayerShotSound itself sets the pitch.
    PlayerShotSoundTest() {
        SpawnPlayer();
        engine::GameObject* go = world.CreateGameObject("ShotSound", player->transform());
        source = go->AddComponent<engine::AudioSource>();
        source->clip = clip.get();
        source->pitch = 0.5f;
        sound = go->AddComponent<PlayerShotSound>();
        sound->player = player;
        sound->audioSource = source;
        sound->stopDelay = 0.2f;
        sound->pitchMin = 0.9f;
        sound->pitchMax = 1.1f;
        sound->pitchSpeed = 2.f;
    }
    /// One frame, with a shot of the first held weapon at its start when `firing`.
    void Frame(bool firing) {
        if (firing) held(0)->LastShotTime = engine::Time::time();
        Tick();
    }

    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Loop", 800, 8000);  // 0.1 s
    engine::AudioSource* source = nullptr;
    PlayerShotSound* sound = nullptr;
};

TEST_F(PlayerShotSoundTest, LoopsWithAPitchInRangeWhileFiringAndPlaysOutAfter) {
    ASSERT_NE(held(0), nullptr);
    // -FLT_MAX is older than any stopDelay, so a weapon that has not fired needs no special case
    // and the next frame stays silent.
    EXPECT_EQ(sound->LatestShotTime(), -FLT_MAX) << "nothing fired yet";
    Frame(false);
    EXPECT_FALSE(source->isPlaying());

    Frame(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    int flips = 0;
    for (int i = 0; i < 50; ++i) {
        const float dir = sound->pitchDir;
        Frame(true);
        flips += sound->pitchDir != dir;
        EXPECT_GE(source->pitch, 0.9f) << "frame " << i;
        EXPECT_LE(source->pitch, 1.1f) << "frame " << i;
    }
    EXPECT_GE(flips, 4) << "the pitch wanders up and down";
    EXPECT_TRUE(source->isPlaying());

    // Silence: once the last shot is older than stopDelay the loop plays out its pass and ends.
    for (int i = 0; i < 8; ++i) Frame(false);
    // The shot was stamped before its own frame's Tick, so that frame and the eight silent ones
    // make 9 x 0.02 = 0.18 s, still within stopDelay of 0.2.
    EXPECT_TRUE(source->loop) << "0.18 s after the shot";
    // Two frames step over 0.20 s, where float rounding would decide whether the shot's age
    // exceeds stopDelay.
    Frame(false);
    Frame(false);
    // Stopping clears loop and leaves the source playing, so the sound runs on to the clip's end
    // instead of being cut off.
    EXPECT_FALSE(source->loop) << "0.22 s after the shot";
    EXPECT_TRUE(source->isPlaying());
    int playing = 0;
    for (int i = 0; i < 20; ++i) {
        Frame(false);
        playing += source->isPlaying();
    }
    EXPECT_FALSE(source->isPlaying());
    // The 0.1 s clip at the lowest pitch takes 0.1 / 0.9 = 0.111 s, about 5.6 frames, so it is
    // heard in 6 at most.
    EXPECT_LE(playing, 6) << "at most one pass of 0.1 s at pitch 0.9";

    Frame(true);
    EXPECT_TRUE(source->isPlaying()) << "a new shot starts it again";
    EXPECT_TRUE(source->loop);
}

TEST(AnimSFXTest, AnEventPlaysOnlyTheSoundWithItsExactId) {
    RegisterGameTypes();
    const auto clip = engine::AudioClip::Create("Step", 800, 8000);
    engine::AnimatorController controller;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(
        R"({"layers": [{"states": [{"name": "Run", "length": 1, "events": [
            {"time": 0.01, "functionName": "PlayAnimSFX", "stringParameter": "Step"}]}]}]})",
        controller));
    // Declared after the clip and the controller its components refer to, so it is destroyed
    // before them.
    engine::World world;
    engine::GameObject* model = world.CreateGameObject("Model");
    model->AddComponent<engine::Animator>()->runtimeAnimatorController = &controller;
    // The event must get past the first component, whose id differs from the wanted one in case
    // alone; this shows that the match is case-sensitive.
    for (const char* id : {"step", "Step", "Jump"}) {
        auto* s = model->AddComponent<AnimSFX>();
        s->id = id;
        s->sfx.clip = clip.get();
    }
    // One 0.02 s frame passes the event at 0.01, and the 0.1 s clip is still playing when the
    // frame ends.
    world.Tick(kFrame);
    // Playing creates a child named SFX_ plus the id, so a single child means that the other two
    // components made nothing.
    ASSERT_EQ(model->childCount(), 1u);
    EXPECT_EQ(model->GetChild(0)->name, "SFX_Step");
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().playingCount(), 1u);
}

}  // namespace
