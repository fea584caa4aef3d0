// A renderer's highlight and flash reach the frame as its instance colour, so flashing renderers stay in
// the instanced batch of their mesh; a flash fades out over its duration in game time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderScene.h"

namespace {

using engine::Color;
using engine::MeshRenderer;

constexpr float kFrame = 0.02f;

// Three capsules stand at x = -1, 0 and 1 and share one material, so they can only come out as one
// batch. Drawn() tells them apart by x, which means a test must not move one onto another.
class RendererHighlightTest : public render_test::RenderScene {
protected:
    RendererHighlightTest() {
        red.color = {1.f, 0.f, 0.f, 0.5f};
        for (int i = 0; i < 3; ++i) {
            MeshRenderer* r = Add<MeshRenderer>({static_cast<float>(i) - 1.f, 0.f, 0.f});
            r->primitive = engine::PrimitiveType::Capsule;
            r->SetSharedMaterial(&red);
            renderers[i] = r;
        }
    }
    /// The drawn colour of renderer `i` (the batch keeps the renderers' order).
    Color Drawn(int i) {
        // Builds the frame anew on each call, so a test can change a renderer between two calls
        // and compare the colours.
        Build();
        EXPECT_EQ(frame.opaque.size(), 1u) << "one instanced batch, flashing or not";
        EXPECT_EQ(frame.instances.size(), 3u);
        for (const engine::MeshInstance& m : frame.instances) {
            // Column 3 of the model matrix is the translation; the comparison is exact, not within
            // a tolerance.
            if (m.model[3].x == renderers[i]->transform()->position().x) return m.color;
        }
        ADD_FAILURE() << "renderer " << i << " not drawn";
        // ADD_FAILURE does not stop the test, so a colour still has to be returned.
        return {};
    }

    engine::Material red;
    MeshRenderer* renderers[3] = {};
};

// `amount` is the share of the flash left after `frames` ticks: 1 - frames * 0.02 / 0.1, held at 0
// once the time is up.
struct FlashCase {
    const char* name;
    int frames;
    float amount;
    friend void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }
};

class FlashFade : public RendererHighlightTest, public ::testing::WithParamInterface<FlashCase> {};

// A flash of white x 2 for 0.1 s (five frames) from full strength down to nothing.
TEST_P(FlashFade, MovesTheColourTowardsTheFlashByWhatIsLeftOfIt) {
    const FlashCase& c = GetParam();
    world.Tick(kFrame);
    renderers[1]->Flash({2.f, 2.f, 2.f, 1.f}, 0.1f);
    // Two frames use up 0.04 s of the 0.1 s, which leaves 0.6.
    for (int i = 0; i < c.frames; ++i) world.Tick(kFrame);
    const Color drawn = Drawn(1);
    EXPECT_NEAR(renderers[1]->FlashAmount(engine::Time::timeAsDouble()), c.amount, 1e-4f);
    // Red starts at 1 and heads for 2, green and blue start at 0 and head for 2. With 0.6 left
    // that gives 1.6, 1.2 and 1.2.
    EXPECT_NEAR(drawn.r, 1.f + c.amount, 1e-4f);
    EXPECT_NEAR(drawn.g, 2.f * c.amount, 1e-4f);
    EXPECT_NEAR(drawn.b, 2.f * c.amount, 1e-4f);
    // The flash colour has alpha 1, so a blend of all four channels would show here as more than
    // 0.5.
    EXPECT_FLOAT_EQ(drawn.a, 0.5f) << "the material's alpha is kept";
    EXPECT_EQ(Drawn(0), red.color) << "the others are not touched";
    EXPECT_EQ(Drawn(2), red.color);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlashFade,
                         ::testing::Values(FlashCase{"AtOnce", 0, 1.f}, FlashCase{"AfterTwoFrames", 2, 0.6f},
                                           FlashCase{"AfterFourFrames", 4, 0.2f},
                                           FlashCase{"AtItsEnd", 5, 0.f}, FlashCase{"LongAfter", 50, 0.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RendererHighlightTest, TheSteadyHighlightAppliesFirstThenTheFlash) {
    world.Tick(kFrame);
    renderers[0]->SetHighlight({0.f, 0.f, 1.f, 1.f}, 0.5f);
    // Halfway from red to blue; the highlight's alpha of 1 is ignored just as a flash's is.
    EXPECT_EQ(Drawn(0), (Color{0.5f, 0.f, 0.5f, 0.5f}));
    renderers[0]->Flash({1.f, 1.f, 1.f, 1.f}, 1.f);
    // No frame has run since Flash(), so its amount is still 1 and nothing of the highlight is
    // left.
    EXPECT_EQ(Drawn(0), (Color{1.f, 1.f, 1.f, 0.5f})) << "a fresh flash covers the highlight";
    renderers[0]->StopFlash();
    // StopFlash() ends the flash alone: the highlight set before it shows again.
    EXPECT_EQ(Drawn(0), (Color{0.5f, 0.f, 0.5f, 0.5f}));
    renderers[0]->SetHighlight({0.f, 0.f, 1.f, 1.f}, 0.f);
    EXPECT_EQ(Drawn(0), red.color);
    renderers[0]->Flash({1.f, 1.f, 1.f, 1.f}, 0.f);
    EXPECT_EQ(Drawn(0), red.color) << "a flash without duration is none";
}

}  // namespace
