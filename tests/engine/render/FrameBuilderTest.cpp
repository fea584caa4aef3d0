/*
 * Builds frames from small scenes and inspects the resulting lists. Renderers, particles, lights
 * and trails live in the fixture's world; Build() passes its RenderWorld and the camera to the
 * builder, which fills the frame. Opaque draws arrive as instanced batches, while transparent
 * draws are ordered entries that refer to separate mesh and billboard batches. Tests add objects
 * first, call Build(), and only then read the frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::BlendMode;
using engine::MeshRenderer;
using engine::PrimitiveType;

struct FrameFixture : ::testing::Test {
    engine::World world;
    engine::Camera* cam = nullptr;
    engine::Material red, blue, glass;
    engine::FrameBuilder builder;
    engine::RenderFrame frame;

    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* c = world.CreateGameObject("Camera");
        c->transform().SetPosition({0.f, 20.f, -14.f});
        c->transform().SetEulerAngles({56.f, 0.f, 0.f});
        cam = c->AddComponent<engine::Camera>();
        red.color = {1.f, 0.f, 0.f, 1.f};
        blue.color = {0.f, 0.f, 1.f, 1.f};
        glass.color = {1.f, 1.f, 1.f, 0.5f};
        glass.blendMode = BlendMode::Alpha;
    }
    // The renderer keeps the material's address rather than a copy, so m must stay alive for as
    // long as frames are built from it.
    MeshRenderer* Add(const engine::Vector3& at, PrimitiveType shape, engine::Material* m) {
        engine::GameObject* go = world.CreateGameObject("R");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->primitive = shape;
        r->SetSharedMaterial(m);
        return r;
    }
    // Builder and frame are reused between calls. Each build replaces the previous contents, so
    // counts describe the current scene and do not add up over builds.
    void Build() { builder.Build(world.GetSystem<engine::RenderWorld>(), *cam, frame); }
};

TEST_F(FrameFixture, RenderersSharingMeshAndDrawStateShareOneBatchWhateverTheirColour) {
    // The renderers of the first round stay in the world, so the second build sees 10 + 200 = 210
    // of them, still in one batch. Colour must therefore be per-instance data and not part of the
    // batch key.
    for (int n : {10, 200}) {
        for (int i = 0; i < n / 2; ++i) {
            Add({static_cast<float>(i % 10) - 5.f, 0.f, static_cast<float>(i / 10)}, PrimitiveType::Capsule,
                &red);
            Add({static_cast<float>(i % 10) - 5.f, 0.f, static_cast<float>(i / 10) + 0.5f},
                PrimitiveType::Capsule, &blue);
        }
        Build();
        ASSERT_EQ(frame.opaque.size(), 1u) << n << " renderers";
        EXPECT_EQ(frame.opaque[0].count, frame.instances.size());
    }
    EXPECT_EQ(frame.instances.size(), 210u);
}

TEST_F(FrameFixture, BatchesSplitByMeshAndBlendAndComeFrontToBack) {
    // The far box is added first, so finding it last shows that distance decides the order, not
    // insertion.
    Add({0.f, 0.f, 20.f}, PrimitiveType::Box, &red);
    Add({0.f, 0.f, 0.f}, PrimitiveType::Sphere, &red);
    // A copy of red, so the keyword is the sole difference between the two sphere materials and
    // must be what splits them.
    engine::Material unlit = red;
    unlit.EnableKeyword("_UNLIT");
    Add({1.f, 0.f, 0.f}, PrimitiveType::Sphere, &unlit);
    Build();
    ASSERT_EQ(frame.opaque.size(), 3u);
    EXPECT_EQ(frame.opaque.back().mesh, engine::PrimitiveMesh(PrimitiveType::Box)) << "the far box last";
    // Both spheres are about equally near, so the test leaves their order open and asks only that
    // one is unlit.
    EXPECT_NE(frame.opaque[0].unlit, frame.opaque[1].unlit);
}

TEST_F(FrameFixture, TransparentDrawsComeBackToFrontAfterTheOpaqueOnes) {
    Add({0.f, 0.f, 0.f}, PrimitiveType::Box, &glass);
    Add({0.f, 0.f, 10.f}, PrimitiveType::Box, &glass);
    Add({0.f, 0.f, 5.f}, PrimitiveType::Box, &red);
    auto* ps = world.CreateGameObject("Fx")->AddComponent<engine::ParticleSystem>();
    ps->gameObject()->transform().SetPosition({0.f, 0.f, 4.f});
    // Emit creates the particles at once, with no simulation step needed before the build.
    ps->Emit(3);
    Build();
    ASSERT_EQ(frame.opaque.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 3u);
    // The blended draws lie at z 10, 4 and 0, and the camera looks towards positive z, so the
    // order is far mesh, particles, near mesh. Meshes and billboards are sorted together.
    EXPECT_EQ(frame.transparent[0].kind, engine::DrawKind::Mesh);
    EXPECT_EQ(frame.transparent[1].kind, engine::DrawKind::Billboards);
    EXPECT_EQ(frame.transparent[2].kind, engine::DrawKind::Mesh);
    // Two lookups lead to the instance: the draw's batch indexes transparentMeshes, and that
    // batch's first indexes instances. Column 3 of the glm matrix holds the translation.
    const auto& far = frame.transparentMeshes[frame.transparent[0].batch];
    EXPECT_NEAR(frame.instances[far.first].model[3].z, 10.f, 1e-4f);
    EXPECT_EQ(frame.billboardBatches[0].count, 3u);
    EXPECT_EQ(frame.billboardBatches[0].blend, BlendMode::Alpha) << "effects always blend";
    EXPECT_FALSE(frame.billboardBatches[0].horizontal);
    ps->renderMode = engine::ParticleSystemRenderMode::HorizontalBillboard;
    Build();
    EXPECT_TRUE(frame.billboardBatches[0].horizontal) << "a flat disc on the ground";
}

TEST_F(FrameFixture, OutOfViewAndDisabledRenderersAreLeftOut) {
    Add({0.f, 0.f, 0.f}, PrimitiveType::Box, &red);
    // This box is behind the camera, which stands at z -14, and the next one is far off to the
    // side.
    Add({0.f, 0.f, -60.f}, PrimitiveType::Box, &red);
    Add({300.f, 0.f, 0.f}, PrimitiveType::Box, &red);
    MeshRenderer* off = Add({1.f, 0.f, 0.f}, PrimitiveType::Box, &red);
    off->SetEnabled(false);
    MeshRenderer* hidden = Add({2.f, 0.f, 0.f}, PrimitiveType::Box, &red);
    hidden->gameObject()->SetActive(false);
    Build();
    // Disabled and inactive renderers are not counted as seen at all. Of the five, three are seen,
    // two of those are culled and one instance is left.
    EXPECT_EQ(frame.renderersSeen, 3);
    EXPECT_EQ(frame.renderersCulled, 2);
    EXPECT_EQ(frame.instances.size(), 1u);
    off->SetEnabled(true);
    Build();
    EXPECT_EQ(frame.instances.size(), 2u);
}

TEST_F(FrameFixture, ShadowsLightAndTrailsReachTheFrame) {
    MeshRenderer* r = Add({3.f, 2.f, 1.f}, PrimitiveType::Sphere, &red);
    r->shadowRadius = 0.5f;
    r->gameObject()->transform().SetLocalScale({2.f, 2.f, 2.f});
    auto* sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
    sun->gameObject()->transform().SetEulerAngles({90.f, 0.f, 0.f});
    sun->intensity = 0.5f;
    auto* trail = world.CreateGameObject("Trail")->AddComponent<engine::TrailRenderer>();
    trail->AddPosition({0.f, 0.f, 0.f});
    trail->AddPosition({0.f, 0.f, 1.f});
    trail->AddPosition({0.f, 0.f, 2.f});
    trail->emitting = false;
    Build();
    ASSERT_EQ(frame.shadows.size(), 1u);
    // The shadow keeps x and z but drops to y 0, although the sphere is at height 2.
    EXPECT_EQ(frame.shadows[0].position, (engine::Vector3{3.f, 0.f, 1.f}));
    // The radius grows with the object's scale: 0.5 * 2 = 1.
    EXPECT_NEAR(frame.shadows[0].radius, 1.f, 1e-5f);
    EXPECT_TRUE(frame.hasLight);
    // A pitch of 90 degrees turns the light's forward axis straight down.
    EXPECT_NEAR(frame.lightDirection.y, -1.f, 1e-5f);
    // Intensity is already multiplied into the colour, so a red of 1 arrives as 0.5.
    EXPECT_NEAR(frame.lightColor.r, 0.5f, 1e-5f);
    ASSERT_EQ(frame.ribbonBatches.size(), 1u);
    // The count is in vertices: three points make two segments, each of two triangles with three
    // vertices, so 2 * 2 * 3 = 12.
    EXPECT_EQ(frame.ribbonBatches[0].count, 12u) << "two segments of two triangles";
}

}  // namespace
