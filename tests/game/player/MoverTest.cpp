/*
 * Runs a mover on fixed time steps and compares its local position with values worked out by hand.
 * MakeMover uses up the first frame, and RunTo counts seconds from that frame, so the times in a
 * test read as time since the mover's first step.
 */
#include "game/player/Mover.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/player/MoverScaler.h"

namespace {

using Tolvane::Mover;
using Tolvane::MoverScaler;

constexpr float kStep = 0.02f;

class MoverTest : public ::testing::Test {
protected:
    /// A mover starting at (1, 0, 0) towards (1, 0, 10), woken and started on the first frame.
    Mover* MakeMover(bool pingPong, float duration, float delay = 0.f) {
        engine::GameObject* go = world.CreateGameObject("Platform");
        // Configured while inactive, so the start position, the delta and the delay are in place
        // when the mover wakes and starts.
        go->SetActive(false);
        go->transform().SetLocalPosition({1, 0, 0});
        auto* m = go->AddComponent<Mover>();
        m->moveDelta = {0, 0, 10};
        m->pingPong = pingPong;
        m->duration = duration;
        m->delay = delay;
        go->SetActive(true);
        world.Tick(kStep);
        return m;
    }
    /// Ticks until `seconds` after the mover's first step.
    void RunTo(float seconds) {
        while (engine::Time::fixedTime() - start_ + 1e-4f < seconds) world.Tick(kStep);
    }
    float Z(const Mover& m) const { return m.transform()->localPosition().z; }

    engine::World world;
    // Fixed time after MakeMover's single tick. RunTo can only go forward, so a test must ask for
    // rising times; its small tolerance keeps rounding in the summed steps from adding a frame.
    float start_ = kStep;
};

TEST_F(MoverTest, PingPongGoesThereAndBack) {
    Mover* m = MakeMover(true, 2.f);
    EXPECT_EQ(m->p1, engine::Vector3(1, 0, 0));
    EXPECT_EQ(m->p2, engine::Vector3(1, 0, 10));
    // A leg takes 2 s and a round trip 4 s. At 4.5 s the third leg is a quarter done: 0.5 / 2 x 10
    // = 2.5.
    const std::pair<float, float> expected[] = {{0.f, 0.f}, {1.f, 5.f}, {2.f, 10.f},
                                                {3.f, 5.f}, {4.f, 0.f}, {4.5f, 2.5f}};
    for (const auto& [t, z] : expected) {
        RunTo(t);
        EXPECT_NEAR(Z(*m), z, 1e-3f) << t;
        EXPECT_EQ(m->transform()->localPosition().x, 1.f);
    }
}

TEST_F(MoverTest, WithoutPingPongItJumpsBackAtTheEndOfEveryLeg) {
    Mover* m = MakeMover(false, 1.f);
    // One frame before the end of the leg. At exactly 1 s the position is already back at 0, so
    // the far end, 10, is never seen on a frame.
    RunTo(0.98f);
    EXPECT_NEAR(Z(*m), 9.8f, 1e-3f);
    RunTo(1.f);
    EXPECT_NEAR(Z(*m), 0.f, 1e-3f);
    RunTo(1.5f);
    EXPECT_NEAR(Z(*m), 5.f, 1e-3f);
    RunTo(2.f);
    EXPECT_NEAR(Z(*m), 0.f, 1e-3f);
}

TEST_F(MoverTest, DelayShiftsThePhaseAndTheCurveIsClamped) {
    Mover* m = MakeMover(true, 2.f, 1.f);
    // The delay adds to the elapsed time: 1 s of a 2 s leg is half of 10.
    EXPECT_NEAR(Z(*m), 5.f, 1e-3f);  // a second ahead
    // The curve is -1 + 4t, so it leaves the 0 to 1 range at both ends. At t 0.75 it says 2, at t
    // 0.3 it says 0.2.
    m->moveCurve = engine::AnimationCurve::Linear(0.f, -1.f, 1.f, 3.f);
    RunTo(0.5f);  // t 0.75: the curve says 2, held at the far end
    EXPECT_NEAR(Z(*m), 10.f, 1e-3f);
    RunTo(2.4f);  // t 0.3 on the way back: the curve says 0.2
    EXPECT_NEAR(Z(*m), 2.f, 1e-3f);

    // With no leg length to divide by, the platform is expected at its start.
    m->duration = 0.f;
    world.Tick(kStep);
    EXPECT_NEAR(Z(*m), 0.f, 1e-3f);
}

TEST_F(MoverTest, RandomStartIsWithinTwoLegs) {
    // A fixed seed makes the twenty offsets the same on every run.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = world.CreateGameObject("Prop");
        auto* m = go->AddComponent<Mover>();
        m->randomStart = true;
        m->duration = 1.5f;
        world.Tick(kStep);
        const float offset = m->startTime - engine::Time::fixedTime();
        // Two legs of 1.5 s make 3 s, the upper bound. The margins absorb rounding in the
        // subtraction.
        EXPECT_GE(offset, 0.f - 1e-4f);
        EXPECT_LE(offset, 3.f + 1e-4f);
    }
}

TEST_F(MoverTest, ScalerStretchesItsCompanionAlongThePath) {
    engine::GameObject* go = world.CreateGameObject("Rail");
    go->SetActive(false);
    auto* m = go->AddComponent<Mover>();
    m->moveDelta = {6, 0, 8};
    engine::GameObject* rope = world.CreateGameObject("Rope", &go->transform());
    rope->transform().SetLocalScale({1, 2, 3});
    auto* scaler = go->AddComponent<MoverScaler>();
    scaler->mover = m;
    scaler->toScale = &rope->transform();
    go->SetActive(true);
    world.Tick(kStep);
    // The path is the diagonal of 6 and 8, so its length is 10.
    EXPECT_EQ(m->GetLength(), 10.f);
    // Just x is stretched; y and z keep the 2 and 3 given above. The rope's centre moves to 5,
    // half the length.
    EXPECT_EQ(rope->transform().localScale(), engine::Vector3(8, 2, 3));
    EXPECT_EQ(rope->transform().localPosition(), engine::Vector3(5, 0, 0));

    scaler->toScale = nullptr;
    scaler->UpdateScale();  // nothing to scale: nothing happens
}

}  // namespace
