#pragma once
// Triangle mesh: vertex positions, optional per-vertex normals, and triangles as index triples. Authored in
// content/ as a definition asset:
//     {"$type": "Mesh", "vertices": [[0,0,0], [1,0,0], [0,1,0]], "triangles": [0, 1, 2]}
// Without normals (or with a count that does not match the vertices) flat-looking normals are averaged
// from the faces at load. The primitive shapes are meshes too (see PrimitiveMesh).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

/// A fault in a mesh's data: the JSON pointer of the field at fault and what is wrong there.
struct MeshFault {
    std::string pointer;
    std::string message;
};

/// Local axis-aligned box of a mesh.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};
};

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::int32_t> triangles;

    /// Index out of range, a triangle list not made of triples, non-finite coordinates.
    std::vector<MeshFault> Check() const;
    /// Reports what Check finds, else fills normals and bounds.
    void OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) override;
    /// Fills missing normals and the bounds; call after changing the lists.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    /// Changes whenever the lists are recalculated, so backends can re-upload.
    std::uint32_t version() const { return version_; }

    template <class V>
    void Fields(V& v) {
        v("vertices", vertices);
        v("normals", normals);
        v("triangles", triangles);
    }

private:
    Bounds bounds_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
