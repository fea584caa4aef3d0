/*
 * Drives particle systems through time and checks how many particles live and what state they are
 * in. The parameterised suite sets up one emission feature per case, steps the system by hand and
 * compares counts at checkpoints. The fixture tests cover stopping, activation, clocks, simulation
 * space, over-lifetime modules and randomness, stepping either with Simulate or through the
 * world's Tick. Time scale and the random state are global, so tests that touch them set them
 * explicitly.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::ParticleSystem;

// Fifty steps make one second.
constexpr float kFrame = 0.02f;

// One emission setup with its expected counts. Times must ascend, because the test plays on from
// one checkpoint to the next without restarting.
struct CountCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    /// Seconds of play, and the particle count expected then.
    std::vector<std::pair<float, int>> checkpoints;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ParticleCountTest, CountFollowsRateBurstsAndLifetime) {
    engine::World world;
    auto* ps = world.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    // The system starts playing as soon as it is added. It is stopped and emptied here so that the
    // settings below apply from a clean start.
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->rateOverTime = 0.f;
    // With no rate and a life of 10 s, a case gets only the particles it asks for. The checkpoints
    // end at 5 s, so none expire unless the case shortens the lifetime.
    ps->startLifetime = {10.f, 10.f};
    GetParam().setup(*ps);
    ps->Play();
    float t = 0.f;
    for (const auto& [at, expected] : GetParam().checkpoints) {
        // Half a frame of slack absorbs the rounding error that builds up in t. For 0.5 s the loop
        // runs 25 times; comparing t with the checkpoint directly could add a 26th step.
        while (t + kFrame * 0.5f < at) {
            ps->Simulate(kFrame);
            t += kFrame;
        }
        EXPECT_EQ(ps->particleCount(), expected) << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleCountTest,
                         ::testing::Values(CountCase{"Rate",
                                                     [](ParticleSystem& p) { p.rateOverTime = 10.f; },
                                                     {{0.5f, 5}, {1.f, 10}, {2.f, 20}}},
                                           CountCase{"RateWithLifetime",
                                                     [](ParticleSystem& p) {
                                                         p.rateOverTime = 10.f;
                                                         // Particles come 0.1 s apart, so ten ages from 0 to
                                                         // 0.9 s fit into the lifetime. Ending at 0.95 rather
                                                         // than 1 keeps expiry from falling on the same
                                                         // moment as an emission.
                                                         p.startLifetime = {0.95f, 0.95f};
                                                     },
                                                     {{0.5f, 5}, {3.f, 10}, {5.f, 10}}},
                                           CountCase{"BurstsOnce",
                                                     [](ParticleSystem& p) {
                                                         // The fields are time, count, cycles and interval: 7
                                                         // particles at the start and 3 more at 0.5 s.
                                                         p.bursts = {{0.f, 7, 1, 0.1f}, {0.5f, 3, 1, 0.1f}};
                                                     },
                                                     {{0.02f, 7}, {0.4f, 7}, {0.6f, 10}}},
                                           CountCase{"BurstCycles",
                                                     [](ParticleSystem& p) {
                                                         // Three cycles of 4 particles at 0.1, 0.3 and 0.5 s
                                                         // give 4, 8 and 12, and then no more.
                                                         p.bursts = {{0.1f, 4, 3, 0.2f}};
                                                     },
                                                     {{0.12f, 4}, {0.32f, 8}, {0.52f, 12}, {2.f, 12}}},
                                           CountCase{"LoopingRepeatsBursts",
                                                     [](ParticleSystem& p) {
                                                         p.duration = 1.f;
                                                         // The burst fires again at the start of each 1 s
                                                         // loop, at 0, 1 and 2 s, adding 5 each time.
                                                         p.bursts = {{0.f, 5, 1, 0.1f}};
                                                     },
                                                     {{0.5f, 5}, {1.5f, 10}, {2.5f, 15}}},
                                           CountCase{"NotLoopingStopsAfterOneCycle",
                                                     [](ParticleSystem& p) {
                                                         p.duration = 1.f;
                                                         // One cycle of 1 s at 10 per second yields 10. They
                                                         // are still there at 3 s because they live for 10 s.
                                                         p.looping = false;
                                                         p.rateOverTime = 10.f;
                                                     },
                                                     {{1.f, 10}, {3.f, 10}}},
                                           CountCase{"StartDelay",
                                                     [](ParticleSystem& p) {
                                                         p.startDelay = 0.5f;
                                                         // Burst times count from the end of the delay, so
                                                         // this one fires at 0.5 s and not at 0.
                                                         p.bursts = {{0.f, 6, 1, 0.1f}};
                                                     },
                                                     {{0.4f, 0}, {0.6f, 6}}},
                                           CountCase{"MaxParticles",
                                                     [](ParticleSystem& p) {
                                                         p.maxParticles = 8;
                                                         // This rate would give 100 particles by the
                                                         // checkpoint; the limit holds the count at 8.
                                                         p.rateOverTime = 100.f;
                                                     },
                                                     {{1.f, 8}}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ParticleFixture : ::testing::Test {
    engine::World world;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        ps = world.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
        // One particle per kFrame step, each living 1 s unless a test changes it.
        ps->rateOverTime = 50.f;
        ps->startLifetime = {1.f, 1.f};
    }
};

TEST_F(ParticleFixture, StopLetsParticlesEndAndClearRemovesThem) {
    ASSERT_TRUE(ps->isPlaying()) << "plays on awake";
    for (int i = 0; i < 10; ++i) ps->Simulate(kFrame);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(kFrame);
    // Only 0.22 s have passed, well within the 1 s lifetime, so the count can change only if Stop
    // failed to end emission.
    EXPECT_EQ(ps->particleCount(), alive) << "no new ones, none old enough to die";
    // Another 1.2 s, longer than any remaining particle can live.
    for (int i = 0; i < 60; ++i) ps->Simulate(kFrame);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Simulate(0.2f);
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, DeactivatingClearsAndReactivatingPlaysAgain) {
    ps->Simulate(0.5f);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleFixture, FramesAdvanceOnTheChosenClockAndSpeed) {
    engine::Time::SetTimeScale(0.f);
    // At normal speed this tick would emit 25 particles.
    world.Tick(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "scaled time is paused";
    ps->useUnscaledTime = true;
    ps->simulationSpeed = 2.f;
    world.Tick(0.1f);
    // 0.1 s * 2 * 50 per second = 10.
    EXPECT_EQ(ps->particleCount(), 10) << "0.1 s unscaled at double speed, 50 per second";
    // The time scale outlives this world, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    ps->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->startSpeed = {0.f, 0.f};
    // With no speed and no radius, particles appear exactly at the emitter and stay there, so
    // their position shows where it was at emission.
    ps->shapeRadius = 0.f;
    ps->gameObject()->transform().SetPosition({5.f, 0.f, 0.f});
    ps->Simulate(0.1f);
    ps->gameObject()->transform().SetPosition({-5.f, 0.f, 0.f});
    ps->Simulate(kFrame);
    ASSERT_GT(ps->particleCount(), 0);
    // The oldest particle was emitted at x 5. In local space it would have followed the emitter to
    // -5.
    EXPECT_NEAR(ps->particles()[0].position.x, 5.f, 1e-4f);
}

TEST_F(ParticleFixture, GravityAndOverLifetimeModules) {
    ps->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->startSpeed = {0.f, 0.f};
    ps->gravityModifier = 1.f;
    ps->SetStartColor({1.f, 0.5f, 0.f, 1.f});
    ps->SetStartSize(2.f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {{0.f, engine::Color::White()}, {1.f, {1.f, 1.f, 1.f, 0.f}}};
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    // Emit works on a stopped system, and the earlier clear makes this the only particle, so
    // particles()[0] is certain to be it.
    ps->Emit(1);
    ps->Simulate(0.5f);
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    // At half its life the gradient's alpha is 0.5. The gradient multiplies the start colour, so
    // green stays 0.5 * 1. Size works the same way: 2 * 0.5 = 1.
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->CurrentSize(p), 1.f, 1e-3f);
}

TEST_F(ParticleFixture, EffectsNeverDrawFromTheGameRandomSource) {
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    // Seeding again rewinds the sequence, so the next value must equal the one just read unless
    // the particles take some in between.
    engine::Random::InitState(7);
    ps->shape = engine::ParticleSystemShapeType::Sphere;
    for (int i = 0; i < 20; ++i) world.Tick(kFrame);
    // Without this check the test would also pass if nothing had been emitted.
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_EQ(engine::Random::value(), expected);
}

}  // namespace
