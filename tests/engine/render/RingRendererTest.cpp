// A ring reaches the frame as ribbon triangles flat on the ground round its object: full colour on the
// centre line, clear at both edges, sized in world units whatever the object's scale.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/RingRenderer.h"
#include "tests/engine/render/RenderScene.h"

namespace {

using engine::RingRenderer;
using RingRendererTest = render_test::RenderScene;

// `inner` and `outer` are the expected edges: radius minus and plus half the width, with the inner
// one held at 0. Radius 1 and width 4 would give -1 and 3, so the ring closes into a disc from 0
// to 3.
struct RingCase {
    const char* name;
    float radius;
    float width;
    float inner;
    float outer;
    friend void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }
};

class RingShape : public render_test::RenderScene, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingShape, LiesBetweenItsEdgesOnTheGroundRoundItsObject) {
    const RingCase& c = GetParam();
    const engine::Vector3 centre{2.f, 0.f, 3.f};
    auto* ring = Add<RingRenderer>(centre);
    // Were the scale applied, the "Band" case would reach out to 22.5 instead of 4.5.
    ring->transform()->SetLocalScale({5.f, 5.f, 5.f});
    ring->radius = c.radius;
    ring->width = c.width;
    ring->color = {1.f, 0.5f, 0.f, 0.8f};
    Build();
    // Fatal checks, because the first element of both lists is read below.
    ASSERT_EQ(frame.ribbonBatches.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 1u);
    EXPECT_EQ(frame.transparent[0].kind, engine::DrawKind::Ribbon);
    const engine::RibbonBatch& batch = frame.ribbonBatches[0];
    // Each segment has one quad on either side of the centre line, and each quad is two triangles
    // of three vertices, stored without sharing.
    EXPECT_EQ(batch.count, static_cast<std::uint32_t>(RingRenderer::kSegments * 2 * 6))
        << "two bands of quads";
    EXPECT_EQ(batch.blend, engine::BlendMode::Alpha) << "no material: alpha blended";
    float nearest = 1e9f, farthest = 0.f;
    // `first` and `count` mark the batch's own range within the frame's ribbon vertices.
    for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
        const engine::RibbonVertex& v = frame.ribbons[i];
        EXPECT_FLOAT_EQ(v.position.y, centre.y);
        const float d = std::hypot(v.position.x - centre.x, v.position.z - centre.z);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        // With radius 0 the centre line shrinks to the centre point and equals the inner edge, so
        // the full alpha is not asked for there.
        const bool onCentreLine = std::abs(d - c.radius) < 1e-4f && c.radius > c.inner;
        if (onCentreLine) {
            EXPECT_FLOAT_EQ(v.color.a, 0.8f);
        }
        if (std::abs(d - c.outer) < 1e-4f) {
            EXPECT_FLOAT_EQ(v.color.a, 0.f);
        }
        // Only alpha fades across the band; the colour itself stays the same up to the edges.
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
    }
    // Checks that the vertices really reach both edges, which the checks inside the loop do not
    // prove.
    EXPECT_NEAR(nearest, c.inner, 1e-4f);
    EXPECT_NEAR(farthest, c.outer, 1e-4f) << "the object's scale does not apply";
}

INSTANTIATE_TEST_SUITE_P(Cases, RingShape,
                         ::testing::Values(RingCase{"Band", 4.f, 1.f, 3.5f, 4.5f},
                                           RingCase{"WiderThanItsRadiusIsADisc", 1.f, 4.f, 0.f, 3.f},
                                           RingCase{"AtTheCentreIsASoftDisc", 0.f, 2.f, 0.f, 1.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RingRendererTest, RingsWithNothingToShowOrOutOfViewAreLeftOut) {
    auto* empty = Add<RingRenderer>({0.f, 0.f, 0.f});
    // Without radius and width the outer edge is at 0 too, so there is no area to draw.
    empty->radius = 0.f;
    empty->width = 0.f;
    auto* clear = Add<RingRenderer>({0.f, 0.f, 0.f});
    clear->color.a = 0.f;
    // Visible in every other respect, so its distance alone keeps it out.
    auto* far = Add<RingRenderer>({300.f, 0.f, 0.f});
    auto* off = Add<RingRenderer>({0.f, 0.f, 0.f});
    off->SetEnabled(false);
    Build();
    EXPECT_TRUE(frame.ribbonBatches.empty());
    far->transform()->SetPosition({0.f, 0.f, 0.f});
    Build();
    // The one batch is that of `far`, now in view; the other three are still left out.
    EXPECT_EQ(frame.ribbonBatches.size(), 1u);
}

}  // namespace
