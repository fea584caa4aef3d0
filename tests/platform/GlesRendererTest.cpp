// The GLES renderer on an offscreen window (Mesa's software renderer when there is no GPU), looked at
// through its pixels: a frame built by hand, seen from straight above, of a ground strip, a wall standing
// on it and water beside it, with a blended decal lying across all three.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDrawList.h"
#include "platform/GlesRenderer.h"
#include "platform/SdlWindow.h"

namespace {

using engine::Color;
using engine::GroundRole;
using engine::Vector3;

constexpr int kSize = 128;

struct Rgb {
    int r, g, b;
};

/// One offscreen window and renderer for every test. A machine without a window skips the tests; a
/// renderer that does not start (a shader that does not compile) fails them.
struct Gpu {
    platform::SdlWindow window;
    platform::GlesRenderer renderer;
    bool windowOk = false;
    bool rendererOk = false;
    std::string error;
    Gpu() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windowOk = window.Open("test", kSize, kSize, error);
        rendererOk = windowOk && renderer.Init(error);
    }
};

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        static Gpu gpu;
        if (!gpu.windowOk) GTEST_SKIP() << "no GL ES 3.0 window: " << gpu.error;
        ASSERT_TRUE(gpu.rendererOk) << gpu.error;
        renderer = &gpu.renderer;
        // 20 x 20 units seen from above, +x to the right and +z up the picture; only ambient white light, so
        // upward faces show their colour as it is.
        // glm's right-handed view mirrored on x into the engine's left-handed one, whose faces wind
        // clockwise.
        frame.view = glm::lookAt(glm::vec3(0.f, 20.f, 0.f), glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f));
        frame.view = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * frame.view;
        frame.projection = glm::ortho(-10.f, 10.f, -10.f, 10.f, 1.f, 50.f);
        frame.cameraPosition = {0.f, 20.f, 0.f};
        frame.background = Color::Black();
        frame.ambient = Color::White();
    }

    /// An upright box from `low` to `high` drawn in `color`.
    void Box(std::vector<engine::MeshBatch>& batches, const Vector3& low, const Vector3& high,
             const Color& color, engine::BlendMode blend, GroundRole role) {
        glm::mat4 model = glm::translate(glm::mat4(1.f), (low + high) * 0.5f);
        model = glm::scale(model, high - low);
        const auto first = static_cast<std::uint32_t>(frame.instances.size());
        frame.instances.push_back({model, color});
        engine::MeshBatch b;
        b.mesh = engine::PrimitiveMesh(engine::PrimitiveType::Box);
        b.blend = blend;
        b.queue = blend == engine::BlendMode::Opaque ? engine::Material::kGeometryQueue
                                                     : engine::Material::kTransparentQueue;
        b.ground = role;
        b.first = first;
        b.count = 1;
        batches.push_back(b);
    }
    void Opaque(const Vector3& low, const Vector3& high, const Color& color,
                GroundRole role = GroundRole::None) {
        Box(frame.opaque, low, high, color, engine::BlendMode::Opaque, role);
    }
    void Blended(const Vector3& low, const Vector3& high, const Color& color, GroundRole role) {
        frame.transparent.push_back(
            {engine::DrawKind::Mesh, static_cast<std::uint32_t>(frame.transparentMeshes.size())});
        Box(frame.transparentMeshes, low, high, color, engine::BlendMode::Alpha, role);
    }

    /// The pixel where the world point (x, z) is seen.
    Rgb At(float x, float z) const {
        const glm::vec4 clip = frame.projection * frame.view * glm::vec4(x, 0.f, z, 1.f);
        const int px = static_cast<int>(std::lround((clip.x / clip.w * 0.5f + 0.5f) * kSize));
        const int py = static_cast<int>(std::lround((0.5f - clip.y / clip.w * 0.5f) * kSize));
        const std::uint8_t* p = &pixels[static_cast<std::size_t>((py * kSize + px) * 4)];
        return {p[0], p[1], p[2]};
    }
    void Draw() {
        renderer->Draw(frame, engine::UIDrawList{}, platform::Overlay{}, kSize, kSize);
        renderer->ReadPixels(kSize, kSize, pixels);
    }
    static void ExpectNear(const Rgb& got, const Rgb& want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 6) << what;
        EXPECT_NEAR(got.g, want.g, 6) << what;
        EXPECT_NEAR(got.b, want.b, 6) << what;
    }

    platform::GlesRenderer* renderer = nullptr;
    engine::RenderFrame frame;
    std::vector<std::uint8_t> pixels;
};

struct DecalCase {
    const char* name;
    bool wallFirst;
    GroundRole decalRole;
    Rgb water;
    friend void PrintTo(const DecalCase& c, std::ostream* os) { *os << c.name; }
};

class DecalPixels : public GlesRendererTest, public ::testing::WithParamInterface<DecalCase> {};

// Ground x in [-10, 0] (top at 0), a wall x in [-6, -4] rising to 2, water x in [0, 10] at -0.5; a half
// transparent red decal lies 0.03 above the ground over x in [-9, 9], z in [-2, 2].
TEST_P(DecalPixels, ADecalShowsOnTheGroundAloneWhicheverIsDrawnFirst) {
    const DecalCase& c = GetParam();
    const Color green{0.f, 1.f, 0.f, 1.f}, grey{0.5f, 0.5f, 0.5f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
    if (c.wallFirst) Opaque({-6.f, 0.f, -10.f}, {-4.f, 2.f, 10.f}, grey);
    Opaque({-10.f, -0.2f, -10.f}, {0.f, 0.f, 10.f}, green, GroundRole::Ground);
    if (!c.wallFirst) Opaque({-6.f, 0.f, -10.f}, {-4.f, 2.f, 10.f}, grey);
    Opaque({0.f, -0.7f, -10.f}, {10.f, -0.5f, 10.f}, blue);
    Blended({-9.f, 0.02f, -2.f}, {9.f, 0.04f, 2.f}, {1.f, 0.f, 0.f, 0.5f}, c.decalRole);
    Draw();
    ExpectNear(At(-8.f, 0.f), {128, 128, 0}, "ground under the decal");
    ExpectNear(At(-8.f, 6.f), {0, 255, 0}, "ground beside it");
    ExpectNear(At(-5.f, 0.f), {128, 128, 128}, "the wall's top");
    ExpectNear(At(5.f, 0.f), c.water, "water under the decal");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecalPixels,
    ::testing::Values(DecalCase{"GroundFirst", false, GroundRole::Decal, {0, 0, 255}},
                      DecalCase{"WallFirst", true, GroundRole::Decal, {0, 0, 255}},
                      DecalCase{"NoDecalCoversTheWater", false, GroundRole::None, {128, 0, 128}}),
    [](const auto& p) { return std::string(p.param.name); });

// A generated circle facing the camera over the ground: its colour in the middle, the ground at the
// corners of its square.
TEST_F(GlesRendererTest, ASpriteShowsItsPictureInItsColour) {
    Opaque({-10.f, -0.2f, -10.f}, {10.f, 0.f, 10.f}, {0.f, 1.f, 0.f, 1.f}, GroundRole::Ground);
    engine::Sprite circle;
    circle.shape = engine::SpriteShape::Circle;
    frame.sprites.push_back({{4.f, 1.f, 4.f}, 4.f, 4.f, {1.f, 0.f, 1.f, 1.f}});
    frame.spriteBatches.push_back({&circle, engine::BlendMode::Alpha, 0, 1});
    frame.transparent.push_back({engine::DrawKind::Sprites, 0});
    Draw();
    ExpectNear(At(4.f, 4.f), {255, 0, 255}, "the middle");
    ExpectNear(At(5.9f, 5.9f), {0, 255, 0}, "a corner");
    EXPECT_EQ(renderer->drawCalls(), 2);
}

}  // namespace
