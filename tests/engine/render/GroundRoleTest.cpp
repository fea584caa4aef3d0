// Ground decals: opaque draws of "_GROUND" materials mark the ground, blended draws of "_DECAL" materials
// (meshes, particles, rings) draw only on it; the keywords mean nothing on the other kind of draw.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RingRenderer.h"
#include "tests/engine/render/RenderScene.h"

namespace {

using engine::BlendMode;
using engine::GroundRole;

// Selects the component to create and the frame list from which its role is read back.
enum class Kind { Mesh, Particles, Ring };

struct RoleCase {
    const char* name;
    Kind kind;
    BlendMode blend;
    // An empty string stands for a material without keywords.
    const char* keyword;
    GroundRole role;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }
};

// RenderScene already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class GroundRoles : public render_test::RenderScene, public ::testing::WithParamInterface<RoleCase> {};
using GroundRoleTest = render_test::RenderScene;

TEST_P(GroundRoles, FollowTheMaterialsKeywordAndBlend) {
    const RoleCase& c = GetParam();
    engine::Material m;
    m.blendMode = c.blend;
    if (*c.keyword) m.EnableKeyword(c.keyword);
    const engine::Vector3 at{0.f, 0.f, 0.f};
    GroundRole role = GroundRole::None;
    switch (c.kind) {
        case Kind::Mesh: {
            auto* r = Add<engine::MeshRenderer>(at);
            r->primitive = engine::PrimitiveType::Box;
            r->SetSharedMaterial(&m);
            Build();
            // The blend mode decides which list receives the mesh, so a blended case has to look
            // in transparentMeshes. Additive and Alpha both end up there.
            const auto& batches = c.blend == BlendMode::Opaque ? frame.opaque : frame.transparentMeshes;
            // A failed ASSERT returns from the test body, so batches[0] is not read from an empty
            // list. The particle and ring cases rely on the same guard.
            ASSERT_EQ(batches.size(), 1u);
            role = batches[0].ground;
            break;
        }
        case Kind::Particles: {
            auto* ps = Add<engine::ParticleSystem>(at);
            ps->SetSharedMaterial(&m);
            // Gives the system something to draw without having to simulate it first.
            ps->Emit(2);
            Build();
            ASSERT_EQ(frame.billboardBatches.size(), 1u);
            role = frame.billboardBatches[0].ground;
            break;
        }
        case Kind::Ring: {
            auto* ring = Add<engine::RingRenderer>(at);
            ring->SetSharedMaterial(&m);
            Build();
            // Rings are drawn as ribbons, so their role is found in the same list that trails use.
            ASSERT_EQ(frame.ribbonBatches.size(), 1u);
            role = frame.ribbonBatches[0].ground;
            break;
        }
    }
    EXPECT_EQ(role, c.role);
}

// Pairs keywords with blend modes, including mismatches. OpaqueDecalIsNoDecal, for example, builds
// an opaque box with "_DECAL", reads frame.opaque[0].ground and expects None. The last argument
// turns the case names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundRoles,
    ::testing::Values(
        RoleCase{"OpaqueGround", Kind::Mesh, BlendMode::Opaque, "_GROUND", GroundRole::Ground},
        RoleCase{"OpaquePlain", Kind::Mesh, BlendMode::Opaque, "", GroundRole::None},
        RoleCase{"OpaqueDecalIsNoDecal", Kind::Mesh, BlendMode::Opaque, "_DECAL", GroundRole::None},
        RoleCase{"BlendedDecal", Kind::Mesh, BlendMode::Alpha, "_DECAL", GroundRole::Decal},
        RoleCase{"BlendedGroundIsNoGround", Kind::Mesh, BlendMode::Alpha, "_GROUND", GroundRole::None},
        RoleCase{"BlendedPlain", Kind::Mesh, BlendMode::Additive, "", GroundRole::None},
        RoleCase{"ParticlesDecal", Kind::Particles, BlendMode::Additive, "_DECAL", GroundRole::Decal},
        RoleCase{"ParticlesPlain", Kind::Particles, BlendMode::Additive, "", GroundRole::None},
        RoleCase{"RingDecal", Kind::Ring, BlendMode::Additive, "_DECAL", GroundRole::Decal},
        RoleCase{"RingPlain", Kind::Ring, BlendMode::Alpha, "", GroundRole::None}),
    [](const auto& p) { return std::string(p.param.name); });

// Ground and other opaque meshes of one mesh and material state but different roles are separate batches,
// so the backend can mark the ground alone.
TEST_F(GroundRoleTest, GroundAndOtherOpaqueMeshesDoNotShareABatch) {
    engine::Material ground, wall;
    ground.EnableKeyword("_GROUND");
    // The wall comes between the two ground boxes. Two batches for three boxes means the third
    // still joins the first, so batching does not depend on neighbours in insertion order.
    for (engine::Material* m : {&ground, &wall, &ground}) {
        auto* r = Add<engine::MeshRenderer>({0.f, 0.f, 0.f});
        r->primitive = engine::PrimitiveType::Box;
        r->SetSharedMaterial(m);
    }
    Build();
    ASSERT_EQ(frame.opaque.size(), 2u);
    // Either batch may come first, since the boxes are at the same place.
    EXPECT_NE(frame.opaque[0].ground, frame.opaque[1].ground);
}

}  // namespace
