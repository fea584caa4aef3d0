// Enemy movement: activation, speed ratio, hit push and lean, wander; the registry's loops; the coloured
// materials and the hit-point look.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "game/enemies/AITrail.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

// Spawns enemies from templates tuned beforehand, advances the scene by counted ticks and reads
// the fields, bodies and materials that result. Movement tests place a character, then give the
// enemies a target and leave to move; without that leave an enemy may activate but stays put. In
// the look tests damage goes in through the enemy's damageable, and scale, material and trail
// follow from the hit points left. A tick is 0.02 s, so expected speeds, angles and durations come
// from tick counts. A killed enemy can come back as the same pooled object and must show nothing
// of its former life.
struct ActivationCase {
    const char* name;
    float distance;
    bool activated;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name
    // instead of the struct's raw bytes.
    friend void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }
};

class ActivationTest : public EnemyScene, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, ActivatesStrictlyWithinTheDistanceAndWaitsForPlay) {
    const ActivationCase& c = GetParam();
    Player* player = MakePlayer({0.f, 0.f, 0.f});
    const engine::Vector3 start{0.f, 0.f, c.distance};
    AI* ai = Spawn(EnemyTemplate("Enemy"), start);
    ai->SetTarget(player);  // set up for the level; CanMove stays off until play starts
    // With CanMove still off these 20 ticks separate the two states: an enemy in range wakes and
    // its body stops being kinematic, yet its position must stay exactly the start.
    Tick(20);
    EXPECT_EQ(ai->activated, c.activated);
    EXPECT_EQ(ai->body->isKinematic, !c.activated);
    EXPECT_EQ(ai->transform()->position(), start);

    ai->CanMove = true;
    Tick(20);
    // One comparison serves both outcomes: an activated enemy must have come closer, while one at
    // 10 or beyond must not have moved even with CanMove on.
    EXPECT_EQ(ai->transform()->position().z < c.distance, c.activated);
}

INSTANTIATE_TEST_SUITE_P(AI, ActivationTest,
                         ::testing::Values(ActivationCase{"JustInside", 9.99f, true},
                                           ActivationCase{"ExactlyAtTheDistance", 10.f, false},
                                           ActivationCase{"Beyond", 10.01f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

class SpeedRatioTest : public EnemyScene, public ::testing::WithParamInterface<float> {};

TEST_P(SpeedRatioTest, RatioScalesAccelerationAndTopSpeed) {
    const float ratio = GetParam();
    Player* player = MakePlayer({0.f, 0.f, 0.f});
    AI* ai = Spawn(EnemyTemplate("Enemy"), {0.f, 0.f, 9.f});
    LetLoose(player);
    ai->SpeedRatio = ratio;
    Tick();
    // One tick adds 20 * 0.02 = 0.4 at ratio 1 and 0.2 at ratio 0.5. The limits are 4 and 2, so
    // both ratios need ten ticks to get there and the 30 ticks below leave them at top speed.
    EXPECT_FLOAT_EQ(ai->currentSpeed, 20.f * kDt * ratio);
    Tick(30);
    EXPECT_FLOAT_EQ(ai->currentSpeed, 4.f * ratio);
    EXPECT_NEAR(glm::length(ai->body->velocity()), 4.f * ratio, 1e-3f);
    // The character is at the origin and the enemy at positive z, so the chase runs towards -z;
    // together with the length check this rules out sideways drift.
    EXPECT_NEAR(ai->body->velocity().z, -4.f * ratio, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(AI, SpeedRatioTest, ::testing::Values(1.f, 0.5f));

TEST_F(EnemyScene, WithTestOverlapAnEnemyRightAheadHoldsTheSpeed) {
    AI::TestOverlap = true;
    Player* player = MakePlayer({0.f, 0.f, -8.f});
    engine::GameObject* templ = EnemyTemplate("Enemy");
    AI* blocked = Spawn(templ, {0.f, 0.f, 0.f});
    // Stands 0.9 in front of `blocked` on its straight line to the character, while `free` starts
    // 3 units to the side with nothing ahead of it.
    AI* ahead = Spawn(templ, {0.f, 0.f, -0.9f});
    AI* free = Spawn(templ, {3.f, 0.f, 0.f});
    LetLoose(player);
    // Comes after LetLoose so that the obstacle is certain to stay where it is; if it ran off, the
    // way would open and `blocked` could gain speed.
    ahead->CanMove = false;
    Tick(2);
    EXPECT_EQ(blocked->currentSpeed, 0.f);
    EXPECT_GT(free->currentSpeed, 0.f);
}

TEST_F(EnemyScene, HitPushesAwayAndTiltsBackUpToTheMaximumThenRecovers) {
    engine::GameObject* templ = EnemyTemplate("Enemy", 20);
    AI* tuning = templ->GetComponent<AI>();
    tuning->hitForce = 3.f;
    tuning->hitLeanAngle = 10.f;
    tuning->hitLeanAngleMax = 15.f;
    tuning->hitLeanAngleBackSpeed = 30.f;
    Player* player = MakePlayer({0.f, 0.f, 0.f});
    AI* ai = Spawn(templ, {0.f, 0.f, 5.f});
    // Only the target is given, not CanMove, so no running speed mixes with the push and the
    // velocity below comes from the hit alone.
    ai->SetTarget(player);
    Tick(2);  // activated: a dynamic body at rest
    ASSERT_FALSE(ai->body->isKinematic);

    engine::GameObject* source = world.CreateGameObject("Shot");
    source->transform().SetPosition({0.f, 1.f, 4.f});
    ai->damageable->TakeDamages(2, &source->transform(), false);
    // The result is hitLeanAngleMax, not the 10 of hitLeanAngle: two points of damage lean the
    // enemy further than the base angle, up to the cap.
    EXPECT_FLOAT_EQ(ai->currentLeanAngle, 15.f);
    // From the shot at (0, 1, 4) to the enemy at (0, 0, 5) the offset is (0, -1, 1), normalised to
    // (0, -0.707, 0.707). The height is dropped afterwards without normalising again, so the push
    // is weaker for a steep hit: 3 * 0.707 = 2.12.
    EXPECT_EQ(ai->lastHitDir, engine::Vector3(0.f, 0.f, std::sqrt(0.5f)));
    EXPECT_NEAR(ai->body->velocity().z, 3.f * std::sqrt(0.5f), 1e-5f);

    Tick(10);
    // Ten ticks take back 30 * 0.2 = 6 degrees, leaving 9. The next 20 ticks could take 12, so the
    // angle has to stop at exactly 0 instead of swinging to the other side.
    EXPECT_NEAR(ai->currentLeanAngle, 15.f - 30.f * 10 * kDt, 1e-3f);
    const engine::Quaternion lean = ai->leanTransform->localRotation();
    EXPECT_NEAR(
        engine::Quat::Angle(lean, engine::Quat::AngleAxis(-ai->currentLeanAngle, engine::Vec3::right)), 0.f,
        0.1f);
    EXPECT_GT(ai->leanTransform->up().z, 0.f) << "tilts backwards, away from the shot";
    Tick(20);
    EXPECT_EQ(ai->currentLeanAngle, 0.f);
    EXPECT_EQ(ai->leanTransform->localRotation(), engine::Quat::identity);
}

TEST_F(EnemyScene, InvisibleTargetMakesEnemiesWanderInDirectionsThatLastHalfToOneDuration) {
    Player* player = MakePlayer({0.f, 0.f, 0.f});
    // The character still exists and is still the target; only its visibility is off, which is
    // what switches the enemy from chasing to wandering.
    player->VisibleForEnemies = false;
    engine::GameObject* templ = EnemyTemplate("Enemy");
    templ->GetComponent<AI>()->randomDirectionDuration = 1.f;
    // At 0.5 units per second for 10 s it covers at most 5 units, so from 3 it stays within 8,
    // inside the activation distance of 10.
    templ->GetComponent<AI>()->maxSpeed = 0.5f;  // slow enough to stay within reach for 10 s
    AI* ai = Spawn(templ, {0.f, 0.f, 3.f});
    LetLoose(player);
    std::vector<float> changes;
    engine::Vector3 last{0.f};
    int aligned = 0;
    for (int i = 0; i < 500; ++i) {
        Tick();
        // `last` starts at zero, so the first direction chosen is recorded as a change too, and
        // each later entry marks the tick at which a new one was first seen.
        if (ai->lastRandomDir != last) {
            last = ai->lastRandomDir;
            changes.push_back(engine::Time::time());
            // The direction may be shorter than 1, which is why it is normalised before it is
            // compared with the facing below.
            EXPECT_LE(glm::length(last), 1.f);
            EXPECT_EQ(last.y, 0.f);
        } else if (engine::Time::time() - changes.back() > 0.4f) {
            // Long enough to have turned: it heads where it wanders, not at the character.
            EXPECT_GT(glm::dot(ai->transform()->forward(), glm::normalize(last)), 0.999f);
            ++aligned;
        }
    }
    // Guards the alignment check itself: without enough settled ticks the branch above would pass
    // by never running.
    EXPECT_GT(aligned, 100);
    EXPECT_TRUE(ai->activated);
    ASSERT_GE(changes.size(), 6u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const float lasted = changes[i] - changes[i - 1];
        EXPECT_GE(lasted, 0.5f - 1e-4f);
        // A change is only seen at a tick, so a direction that runs out just after one lasts up to
        // a tick longer than its full second.
        EXPECT_LE(lasted, 1.f + kDt + 1e-4f);
    }
}

TEST_F(EnemyScene, RegistryRunsRegisteredEnemiesInOrderAndForgetsReleasedOnes) {
    engine::GameObject* templ = EnemyTemplate("Enemy");
    Player* player = MakePlayer({0.f, 0.f, 0.f});
    std::vector<AI*> ais;
    for (int i = 0; i < 4; ++i) ais.push_back(Spawn(templ, {static_cast<float>(i) * 2.f - 3.f, 0.f, 5.f}));
    ais[0]->Setup();  // registering twice keeps one entry
    EXPECT_EQ(registry->Count(), 4u);

    // Two ways out of the registry: one enemy is only unregistered and stays active in the scene,
    // the other goes back to its pool. Count() must leave both out at once, before any tick.
    registry->UnRegister(ais[1]);
    PoolsManager::ReleaseObject(ais[2]->gameObject());
    EXPECT_EQ(registry->Count(), 2u);
    Tick();
    ASSERT_EQ(registry->allAis.size(), 2u);
    // The survivors keep their order of registration: the first and the fourth, with the gaps
    // closed.
    EXPECT_EQ(registry->allAis[0].get(), ais[0]);
    EXPECT_EQ(registry->allAis[1].get(), ais[3]);

    LetLoose(player);
    Tick(10);
    EXPECT_GT(glm::length(ais[0]->body->velocity()), 1.f);
    EXPECT_EQ(ais[1]->body->velocity(), engine::Vec3::zero) << "unregistered: not run";

    registry->StopAllAis();
    // Switched off after the stop, since a registry that kept running would set the enemies
    // chasing again during the next ticks.
    registry->CanUpdate = false;
    Tick(2);
    EXPECT_LT(glm::length(ais[0]->body->velocity()), 1e-4f);
    registry->Clear();
    EXPECT_EQ(registry->Count(), 0u);
    // Clear() empties the list but does not turn updating back on.
    EXPECT_FALSE(registry->CanUpdate);
    EXPECT_FALSE(registry->IsRegistered(ais[0]));
}

TEST_F(EnemyScene, TrailFollowsTheLookAndOutlivesItsEnemy) {
    engine::GameObject* templ = EnemyTemplate("Runner", 11);
    engine::GameObject* node = templ->AddChild(std::make_unique<engine::GameObject>("Trail"));
    auto* trailTemplate = node->AddComponent<engine::TrailRenderer>();
    trailTemplate->widthMultiplier = 0.8f;
    auto* trail = templ->AddComponent<AITrail>();
    // The references point at the template's own components, so the checks below read the trail
    // through the spawned copy's AITrail and not through these pointers.
    trail->visualHP = templ->GetComponent<AIVisualHP>();
    trail->damageable = templ->GetComponent<Damageable>();
    trail->trailRenderer = trailTemplate;
    Player* player = MakePlayer({0.f, 0.f, -6.f});
    AI* ai = Spawn(templ, {0.f, 0.f, 0.f});
    LetLoose(player);
    Tick(3);
    auto* runnerTrail = ai->GetComponent<AITrail>();
    engine::TrailRenderer* t = runnerTrail->trailRenderer.get();
    // The width is remembered from the template as a base. It is multiplied by the look's scale
    // each time, 0.8 * 2 = 1.6 and later 0.8 * 1.5 = 1.2, so scaling never builds on an already
    // scaled value.
    EXPECT_FLOAT_EQ(runnerTrail->startWidthTrail, 0.8f);
    EXPECT_FLOAT_EQ(t->time, 2.f * 0.3f);  // full hit points: scale 2
    EXPECT_FLOAT_EQ(t->startWidth(), 1.6f);
    EXPECT_EQ(t->startColor(), engine::Color::White());
    // 11 - 5 = 6 left, and (6 - 1) / (11 - 1) = 0.5: the range starts at one hit point, not at
    // zero.
    ai->damageable->TakeDamages(5, nullptr, false);  // h 0.5: scale 1.5, mid grey
    Tick();
    EXPECT_FLOAT_EQ(t->time, 1.5f * 0.3f);
    EXPECT_FLOAT_EQ(t->startWidth(), 1.2f);
    EXPECT_FLOAT_EQ(t->startColor().r, 0.5f);

    // The enemy dies: its trail stays beside it and goes once faded; the enemy's next life has a new one.
    const engine::Ref<engine::TrailRenderer> left = t;
    ai->damageable->TakeDamages(100, nullptr, false);
    // Moved from the enemy to the level, because the enemy's object goes back to its pool and is
    // reused while the old trail still has to fade.
    EXPECT_EQ(t->transform()->parent(), &level->transform());
    EXPECT_TRUE(t->autodestruct);
    AI* again = Spawn(templ, {4.f, 0.f, 0.f});
    ASSERT_EQ(again, ai);
    engine::TrailRenderer* fresh = runnerTrail->trailRenderer.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, t);
    EXPECT_EQ(fresh->transform()->parent(), ai->transform());
    EXPECT_FALSE(fresh->autodestruct);
    Tick(400);
    // The reference turns false once its object is destroyed, so this shows that the trail left
    // the scene within the 8 s just simulated.
    EXPECT_FALSE(left);
}

struct MaterialCase {
    float ratio;
    std::size_t index;
};

TEST_F(EnemyScene, MaterialIndexIsTheRatioTruncatedWithinTheRamp) {
    AIMaterialsProvider* provider = AIMaterialsProvider::Instance();
    ASSERT_EQ(provider->coloredInstances.size(), 1u);
    const auto& prepared = provider->coloredInstances[0].materials;
    // 101 materials cover the indices 0 to 100, so a ratio of 1 has an entry of its own. Scaling
    // by 100 truncates, 0.509 to 50 and 0.999 to 99, and ratios outside 0 to 1 take the end
    // entries.
    ASSERT_EQ(prepared.size(), 101u);
    for (const MaterialCase& c :
         {MaterialCase{-0.5f, 0}, MaterialCase{0.f, 0}, MaterialCase{0.509f, 50}, MaterialCase{0.999f, 99},
          MaterialCase{1.f, 100}, MaterialCase{1.7f, 100}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(provider->GetMaterial(&aiDef, c.ratio), prepared[c.index].get());
    }
    EXPECT_FLOAT_EQ(prepared[50]->color.r, 0.5f);
    EXPECT_EQ(prepared[100]->color, engine::Color::White());
    EXPECT_EQ(prepared[0]->name, "EnemyMat_0");

    // A definition that was not listed gets its copies once, on first request (`prepared` may move).
    AIDef other = aiDef;
    engine::Material* first = provider->GetMaterial(&other, 0.3f);
    EXPECT_EQ(provider->GetMaterial(&other, 0.3f), first);
    EXPECT_EQ(provider->coloredInstances.size(), 2u);

    // Fetched through the provider because the new entry may have moved the list that `prepared`
    // refers to. The forced colour is written into the existing material, so the same pointer
    // shows both the change and the return.
    engine::Material* darkest = provider->GetMaterial(&aiDef, 0.f);
    provider->DebugForceColor({1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(darkest->color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    provider->DebugBackToDefault();
    EXPECT_EQ(darkest->color, engine::Color::Black());
}

TEST_F(EnemyScene, HitPointLookFollowsHitsOverridesAndNewLives) {
    engine::GameObject* templ = EnemyTemplate("Enemy", 11);
    AI* ai = Spawn(templ, {0.f, 0.f, 0.f});
    auto* visual = ai->GetComponent<AIVisualHP>();
    const auto& prepared = AIMaterialsProvider::Instance()->coloredInstances[0].materials;
    EXPECT_EQ(ai->transform()->localScale(), engine::Vector3(2.f));
    EXPECT_EQ(ai->renderer->sharedMaterial(), prepared[100].get());

    ai->damageable->TakeDamages(5, nullptr, false);  // 6 left: h = 0.5
    EXPECT_EQ(ai->transform()->localScale(), engine::Vector3(1.5f));
    EXPECT_EQ(visual->GetColor(), prepared[50]->color);

    engine::Material frozen;
    visual->SetOverrideMaterial(&frozen);
    // Under an override the scale still follows the hit, but the renderer keeps the override
    // material. Taking it off shows the colour of the current hit points, not the one from before.
    ai->damageable->TakeDamages(5, nullptr, false);  // 1 left: smallest, the ramp's start
    EXPECT_EQ(ai->transform()->localScale(), engine::Vector3(1.f));
    EXPECT_EQ(ai->renderer->sharedMaterial(), &frozen);
    visual->SetOverrideMaterial(nullptr);
    EXPECT_EQ(visual->GetColor(), engine::Color::Black());

    // Put back on just before the kill, so that the next life would show it if reuse did not clear
    // it.
    visual->SetOverrideMaterial(&frozen);
    ai->damageable->TakeDamages(1, nullptr, false);
    AI* again = Spawn(templ, {0.f, 0.f, 0.f});
    ASSERT_EQ(again, ai);
    EXPECT_EQ(ai->transform()->localScale(), engine::Vector3(2.f));
    EXPECT_EQ(ai->renderer->sharedMaterial(), prepared[100].get());
}

}  // namespace
}  // namespace enemy_test
