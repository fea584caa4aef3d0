/*
 * Moves an object through the world's frames and checks how long its trail gets, how the trail
 * fades and when it takes its object with it. Run() shifts the object before each tick, so the
 * trail sees a new position every frame, and Length() adds up the gaps between neighbouring
 * points. Points last for the trail's `time`, so steady motion settles at speed times time.
 */
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

float Length(const engine::TrailRenderer& t) {
    float len = 0.f;
    const auto& p = t.points();
    // Starts at the second point, so a trail with no points or one has length 0.
    for (std::size_t i = 1; i < p.size(); ++i) len += glm::distance(p[i - 1].position, p[i].position);
    return len;
}

struct TrailFixture : ::testing::Test {
    engine::World world;
    engine::GameObject* go = nullptr;
    engine::TrailRenderer* trail = nullptr;
    void SetUp() override {
        go = world.CreateGameObject("Projectile");
        trail = go->AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
    }
    /// Moves along +z at `speed` for `seconds` (speed 0 leaves the object alone: it may be gone).
    void Run(float speed, float seconds) {
        // The small margin keeps rounding in the summed `t` from adding a frame: 0.25 s is meant
        // to be 15 frames.
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) {
            if (speed != 0.f) go->transform().Translate({0.f, 0.f, speed * kFrame}, engine::Space::World);
            world.Tick(kFrame);
        }
    }
};

TEST_F(TrailFixture, LengthGrowsThenHoldsAtSpeedTimesTime) {
    struct Step {
        float seconds;
        float length;
    };
    // The seconds add up: 10 * 0.25 = 2.5, then 10 * 0.5 = 5, and after that old points go as fast
    // as new ones come. The tolerance of 0.35 is about two frames of motion.
    for (const Step s : {Step{0.25f, 2.5f}, Step{0.25f, 5.f}, Step{1.f, 5.f}}) {
        Run(10.f, s.seconds);
        EXPECT_NEAR(Length(*trail), s.length, 0.35f) << "after " << s.seconds << " more seconds";
    }
}

TEST_F(TrailFixture, ShorterTimeDropsOldPointsAndStandingStillFadesOut) {
    Run(10.f, 0.5f);
    // Applies to points already laid: one frame later only about 10 * 0.1 = 1 unit is left.
    trail->time = 0.1f;
    Run(10.f, kFrame);
    EXPECT_NEAR(Length(*trail), 1.f, 0.35f);
    Run(0.f, 0.2f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailFixture, ClearAndMinimumDistance) {
    // At 6 units a second, half a second covers 3 units, so few points remain; one per frame would
    // make about 30.
    trail->minVertexDistance = 1.f;
    Run(6.f, 1.f);
    EXPECT_LE(trail->positionCount(), 8) << "a point per unit moved, within half a second";
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->AddPosition({1.f, 2.f, 3.f});
    EXPECT_EQ(trail->points().back().position, (engine::Vector3{1.f, 2.f, 3.f}));
}

TEST_F(TrailFixture, StartWidthAndColourEditTheCurveEnds) {
    trail->widthCurve = engine::AnimationCurve::Linear(0.f, 2.f, 1.f, 0.f);
    trail->SetStartWidth(1.2f);
    EXPECT_NEAR(trail->startWidth(), 1.2f, 1e-5f);
    EXPECT_NEAR(trail->endWidth(), 0.f, 1e-5f);
    trail->SetStartColor({1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(trail->startColor(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
}

TEST_F(TrailFixture, AutodestructOnceFadedAfterStopping) {
    trail->autodestruct = true;
    Run(10.f, 0.3f);
    // 0.4 s at rest is less than the trail's 0.5 s, so its last points still live.
    Run(0.f, 0.4f);
    EXPECT_TRUE(world.Find("Projectile")) << "still fading";
    Run(0.f, 0.6f);
    EXPECT_FALSE(world.Find("Projectile"));
}

}  // namespace
