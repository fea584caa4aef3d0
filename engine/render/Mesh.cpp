/*
 * Validates mesh data and derives normals and the bounding box from it. On load, Check runs first,
 * and only a mesh without faults goes on to the recalculations, which also raise the version.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/data/ContentDiagnostics.h"

namespace engine {

std::vector<MeshFault> Mesh::Check() const {
    std::vector<MeshFault> faults;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = vertices[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            faults.push_back({fmt::format("/vertices/{}", i), "expected finite coordinates"});
        }
    }
    if (triangles.size() % 3 != 0) {
        faults.push_back(
            {"/triangles", fmt::format("expected index triples, got {} indices", triangles.size())});
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::int32_t t = triangles[i];
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // number.
        if (t < 0 || static_cast<std::size_t>(t) >= vertices.size()) {
            faults.push_back(
                {fmt::format("/triangles/{}", i),
                 fmt::format("index {} out of range (the mesh has {} vertices)", t, vertices.size())});
        }
    }
    // An empty list is no fault: OnLoaded then has the normals computed.
    if (!normals.empty() && normals.size() != vertices.size()) {
        faults.push_back({"/normals", fmt::format("expected {} normals (one per vertex), got {}",
                                                  vertices.size(), normals.size())});
    }
    return faults;
}

void Mesh::OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) {
    const std::vector<MeshFault> faults = Check();
    for (const MeshFault& f : faults) diagnostics.Error(file, f.pointer, f.message);
    if (faults.empty()) {
        RecalculateNormals();
        RecalculateBounds();
    }
}

void Mesh::RecalculateNormals() {
    // Normals that match in count are kept, even if the vertices have moved; clear the list first
    // to force new ones.
    if (normals.size() == vertices.size()) return;
    normals.assign(vertices.size(), Vector3(0.f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        // Skips triangles with a bad index, since this can be called without Check having run.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
        // weigh more in the sum.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or only in degenerate ones, sum to about zero; they get up
        // instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3::up;
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& p : vertices) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Extents are half sizes: corners at 1 and 5 on an axis give centre 3 and extent 2.
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
    ++version_;
}

}  // namespace engine
