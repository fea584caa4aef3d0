// What shows the special wave on the test character (CharacterScene): the front's ring on the aim circle
// follows the front step by step, and the charge glow (the halo at the feet and the body's highlight)
// follows the gauge. The attack: minRadius 2, maxRadius 6, growSpeed 12, a gauge of 10 points.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/RingRenderer.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;

// Gives the character a special attack whose wave template carries a ring, then lets the tests
// read the ring, the halo and the body's highlight through short accessors.
class WaveLookTest : public CharacterScene {
protected:
    // The gauge size and the wave template are filled in before SetAttackDef hands the attack
    // over. The closing tick lets the character run once, so the tests start from a settled look.
    void SetUp() override {
        attackDef.pointsMax = 10.f;
        auto* front = circle.AddComponent<engine::RingRenderer>();
        // A width that the wave must leave alone. FrontRing compares it again after the attack.
        front->width = 0.8f;
        attackDef.waveTemplate = &circle;
        SpawnPlayer();
        handler().SetAttackDef(&attackDef);
        Tick();
    }
    SpecialAttackHandler& handler() const { return *player->specialAttackController; }
    SpecialWave& wave() const { return *handler().specialWave; }
    engine::RingRenderer& halo() const { return *handler().chargeHalo(); }
    float bodyGlow() const { return player->mainRenderer->highlightAmount(); }

    engine::GameObject circle{"Circle"};
};

class FrontRing : public WaveLookTest, public ::testing::WithParamInterface<float> {};

TEST_P(FrontRing, ShowsTheFrontAtItsRadiusAtEveryStepOnlyWhileTheWaveRuns) {
    engine::RingRenderer* ring = wave().frontRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->enabled()) << "hidden while idle";
    // Starts the attack directly with the given charge, so the gauge need not be filled first.
    handler().Attack(GetParam(), 1.f, &attackDef);
    int steps = 0;
    // The cap of 100 steps ends the loop if the wave never stops, and the step count below then
    // fails.
    for (; wave().Attacking() && steps < 100; ++steps) {
        EXPECT_TRUE(ring->enabled());
        EXPECT_FLOAT_EQ(ring->radius, wave().currentAttackRadius()) << "step " << steps;
        Tick();
    }
    // The same 25 steps are expected for charges 0, 0.5 and 1. The charge decides the end radius
    // looked up below, not how long the front runs.
    EXPECT_EQ(steps, 25);
    // The ring is switched off at the end but keeps the last radius, so it can still be compared
    // with the full reach for this charge.
    EXPECT_FLOAT_EQ(ring->radius, wave().GetRadius(GetParam()));
    EXPECT_FALSE(ring->enabled()) << "gone once the front is at its end";
    EXPECT_FLOAT_EQ(ring->width, 0.8f) << "as authored";
}

INSTANTIATE_TEST_SUITE_P(Charges, FrontRing, ::testing::Values(0.f, 0.5f, 1.f));

// Points put into the gauge and the share of it they should fill. PrintTo makes a failed case show
// its name.
struct GlowCase {
    const char* name;
    float points;
    float charge;
    friend void PrintTo(const GlowCase& c, std::ostream* os) { *os << c.name; }
};

class ChargeGlow : public WaveLookTest, public ::testing::WithParamInterface<GlowCase> {};

// The halo's radius, its alpha and the body's highlight all grow in proportion to the charge. With
// a gauge of 10, adding 2.5 points gives 0.25, so each stands at a quarter of its full value.
TEST_P(ChargeGlow, GrowsWithTheGauge) {
    const GlowCase& c = GetParam();
    handler().AddPoints(c.points);
    Tick();
    const SpecialAttackHandler& h = handler();
    EXPECT_NEAR(halo().outerRadius(), h.chargeGlowRadius * c.charge, 1e-5f);
    EXPECT_NEAR(halo().innerRadius(), 0.f, 1e-5f) << "a soft disc round the feet";
    EXPECT_NEAR(halo().color.a, h.chargeGlowColor.a * c.charge, 1e-5f);
    EXPECT_NEAR(bodyGlow(), h.chargeGlowAmount * c.charge, 1e-5f);
    ASSERT_NE(halo().sharedMaterial(), nullptr);
    EXPECT_TRUE(halo().sharedMaterial()->IsKeywordEnabled("_DECAL")) << "kept on the ground";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChargeGlow,
                         ::testing::Values(GlowCase{"Empty", 0.f, 0.f}, GlowCase{"Quarter", 2.5f, 0.25f},
                                           GlowCase{"Most", 9.f, 0.9f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WaveLookTest, AFullGaugePulsesTheGlowAndReleasingOrHidingPutsItOut) {
    handler().AddPoints(10.f);
    // Start values at the opposite ends of the range, so the samples can only narrow them towards
    // the true lowest and highest strength.
    float lowest = 1.f, highest = 0.f;
    for (int i = 0; i < 25; ++i) {
        Tick();
        // Only the strength pulses, between about 0.7 and 1. The radius must hold its full value
        // in every sample.
        EXPECT_NEAR(halo().outerRadius(), handler().chargeGlowRadius, 1e-5f) << "full reach";
        const float strength = bodyGlow() / handler().chargeGlowAmount;
        lowest = std::min(lowest, strength);
        highest = std::max(highest, strength);
    }
    EXPECT_NEAR(lowest, 0.7f, 0.02f) << "a pulse over half a second";
    EXPECT_NEAR(highest, 1.f, 0.02f);
    handler().SetVisible(false);
    Tick();
    // Hiding puts out both glows through their strength, while the attack definition and the
    // gauge's setup stay as they were.
    EXPECT_EQ(halo().color.a, 0.f);
    EXPECT_EQ(bodyGlow(), 0.f);
    handler().SetVisible(true);
    // The handler is made visible again first, so the dark look afterwards comes from the emptied
    // gauge and not from being hidden.
    handler().TryAttack();
    Tick();
    EXPECT_EQ(halo().outerRadius(), 0.f) << "the gauge is empty after a release";
    EXPECT_EQ(bodyGlow(), 0.f);
}

// The source character already carries its halo when it is copied. The copy has to take over the
// ring that came with it, as creating another would leave two.
TEST_F(WaveLookTest, ACopyOfAnAwakeCharacterKeepsOneHalo) {
    Player* copy = engine::Instantiate(*player, &level->transform());
    std::vector<engine::RingRenderer*> rings;
    copy->gameObject()->GetComponents(rings);
    // Must hold before rings[0] is read below.
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(copy->specialAttackController->chargeHalo(), rings[0]);
    // Both halos share one material, so a copy does not bring its own.
    EXPECT_EQ(rings[0]->sharedMaterial(), halo().sharedMaterial());
}

}  // namespace
