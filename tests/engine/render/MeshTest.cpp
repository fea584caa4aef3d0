/*
 * Checks built-in primitive meshes directly and JSON meshes through the content loader. For
 * primitives it compares triangle winding with the normals and checks sizes. For content it puts a
 * JSON file into an in-memory file system, loads it, and examines the report, the captured log or
 * the resulting asset. Engine types must be registered before loading, and the asset store is
 * cleared afterwards because it is shared between tests.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

using engine::PrimitiveType;

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveType> {};

// Every triangle faces outwards (its normal agrees with the vertex normals), every index is valid and
// the bounds are centred.
TEST_P(PrimitiveMeshTest, IsSoundAndFacesOutwards) {
    const engine::Mesh* mesh = engine::PrimitiveMesh(GetParam());
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Check().empty());
    // The loop below uses vertex indices to read normals, so it needs exactly one normal per
    // vertex.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(mesh->triangles[i]),
                   b = static_cast<std::size_t>(mesh->triangles[i + 1]),
                   c = static_cast<std::size_t>(mesh->triangles[i + 2]);
        const auto& v = mesh->vertices;
        // The cross product points to the side from which a, b, c run clockwise, in the engine's
        // left-handed axes. For (0,0,0), (0,0,2), (2,0,0) it is (0,4,0), which is up.
        const engine::Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Summing the three normals gives the triangle's general direction even on curved shapes.
        // Zero is accepted, so triangles without area pass.
        ASSERT_GE(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 0.f)
            << "triangle " << i / 3;
    }
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Plane,
                                           PrimitiveType::Quad));

TEST(PrimitiveMeshTest, SizesFollowTheUsualPrimitives) {
    // Extents are half sizes: the capsule is 2 high, the sphere 1 across and the plane 10 deep.
    EXPECT_NEAR(engine::PrimitiveMesh(PrimitiveType::Capsule)->bounds().extents.y, 1.f, 1e-5f);
    EXPECT_NEAR(engine::PrimitiveMesh(PrimitiveType::Sphere)->bounds().extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(engine::PrimitiveMesh(PrimitiveType::Plane)->bounds().extents.z, 5.f, 1e-5f);
    EXPECT_EQ(engine::PrimitiveMesh(PrimitiveType::None), nullptr);
}

struct BadMeshCase {
    const char* name;
    const char* json;
    // Text that must occur in an error line. It holds the JSON pointer to the bad value, and in
    // some cases the file path in front of it.
    const char* expected;
};

class BadMeshTest : public ::testing::TestWithParam<BadMeshCase> {};

TEST_P(BadMeshTest, IsAContentErrorWithFileAndPointer) {
    engine::RegisterEngineTypes();
    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    fs.files["c/defs/Bad.json"] = GetParam().json;
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "c");
    // One mistake must be reported once, without follow-up errors from the same file.
    EXPECT_EQ(report.errors, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().expected)) << log.lines.front().message;
    engine::Assets::Clear();
}

// Each mesh has three vertices, so valid indices are 0 to 2: index 3 is just past the end and -1
// just before the start. The pointer names the exact element, as in /triangles/2 for the third
// index, or the whole array when its length is wrong. The last two cases send bad Material fields
// through the same path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshTest,
    ::testing::Values(
        BadMeshCase{"IndexOutOfRange",
                    R"({"$type": "Mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})",
                    "c/defs/Bad.json: /triangles/2: index 3 out of range"},
        BadMeshCase{"NotTriples",
                    R"({"$type": "Mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})",
                    "c/defs/Bad.json: /triangles: expected index triples"},
        BadMeshCase{"NegativeIndex",
                    R"({"$type": "Mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, -1, 2]})",
                    "/triangles/1: index -1 out of range"},
        BadMeshCase{
            "WrongNormalCount",
            R"({"$type": "Mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "normals": [[0,1,0]], "triangles": [0, 1, 2]})",
            "/normals: expected 3 normals"},
        BadMeshCase{"VertexNotAPoint",
                    R"({"$type": "Mesh", "vertices": [[0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 2]})",
                    "/vertices/0: expected an array of 3 numbers"},
        BadMeshCase{"MaterialQueue", R"({"$type": "Material", "renderQueue": 9000})",
                    "c/defs/Bad.json: /renderQueue: expected a render queue from 0 to 5000"},
        BadMeshCase{"MaterialBlend", R"({"$type": "Material", "blendMode": "Multiply"})",
                    "/blendMode: unknown value \"Multiply\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MeshTest, AValidAssetGetsNormalsAndBounds) {
    engine::RegisterEngineTypes();
    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    // The file has no normals, so the three expected below must be computed during loading.
    fs.files["c/defs/Tri.json"] =
        R"({"$type": "Mesh", "vertices": [[0,0,0],[0,0,2],[2,0,0]], "triangles": [0, 1, 2]})";
    EXPECT_TRUE(engine::ContentLoader::LoadAll(fs, "c").ok());
    // The key is the path below the root "c", without the extension.
    const auto* mesh = engine::Assets::Get<engine::Mesh>("defs/Tri");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->normals.size(), 3u);
    EXPECT_NEAR(mesh->normals[0].y, 1.f, 1e-5f) << "clockwise seen from above faces up";
    // The vertices span 0 to 2 in x and z and stay at y 0, so the centre is (1, 0, 1).
    EXPECT_EQ(mesh->bounds().center, (engine::Vector3{1.f, 0.f, 1.f}));
    engine::Assets::Clear();
}

}  // namespace
