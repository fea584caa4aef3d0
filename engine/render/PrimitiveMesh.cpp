/*
 * Generates the built-in shapes in code and hands out shared pointers to them. The first call of
 * PrimitiveMesh builds the whole set, and later calls only index into it. Make picks a shape
 * function, and these append vertices and triangles through Builder, which works out the winding
 * from the normals, so shape code can list corners in either direction. Round shapes are made by
 * Lathe from a profile of rings, with Disc closing flat ends. Vertices must be added before the
 * triangles that use them.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

class Builder {
public:
    explicit Builder(Mesh& mesh) : m_(mesh) {}

    std::int32_t Vertex(const Vector3& p, const Vector3& n) {
        m_.vertices.push_back(p);
        m_.normals.push_back(n);
        return static_cast<std::int32_t>(m_.vertices.size() - 1);
    }
    /// Adds the triangle wound so that its face normal agrees with its vertices' normals.
    void Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        // The cross product gives the face direction for the order a, b, c; if it points against
        // the summed normals, b and c change places. For the Quad primitive, corners 0, 1, 2 give
        // +z while the normals are -z, so 0, 2, 1 is stored.
        const auto& v = m_.vertices;
        const auto& n = m_.normals;
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b),
                   uc = static_cast<std::size_t>(c);
        const Vector3 face = glm::cross(v[ub] - v[ua], v[uc] - v[ua]);
        if (glm::dot(face, n[ua] + n[ub] + n[uc]) < 0.f) std::swap(b, c);
        m_.triangles.insert(m_.triangles.end(), {a, b, c});
    }
    /// Flat quad with corners in order around its edge.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
        // The corners are not shared with neighbouring faces, so each face keeps its own flat
        // normal and edges stay hard. A box therefore has 24 vertices, not 8.
        const std::int32_t i = Vertex(a, n), j = Vertex(b, n), k = Vertex(c, n), l = Vertex(d, n);
        Triangle(i, j, k);
        Triangle(i, k, l);
    }

private:
    Mesh& m_;
};

void MakeBox(Builder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.f, 1.f}) {
            // `n` points out of the face and `u` and `w` are half edges along the other two axes.
            // For axis 2 and s = 1 the centre is (0, 0, 0.5) and the first corner (-0.5, -0.5,
            // 0.5).
            Vector3 n(0.f), u(0.f), w(0.f);
            n[axis] = s;
            u[(axis + 1) % 3] = h;
            w[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            b.Quad(c - u - w, c + u - w, c + u + w, c - u + w, n);
        }
    }
}

/// Surface of revolution about y: one ring per profile entry (radius, height, normal radius, normal y);
/// rings of zero radius are poles.
using Profile = std::vector<std::array<float, 4>>;
void Lathe(Builder& b, const Profile& profile, int segments) {
    std::vector<std::int32_t> prev, cur;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        cur.clear();
        const auto [radius, y, nr, ny] = profile[r];
        // The loop includes `segments`, so 12 segments give 13 vertices, the last lying over the
        // first. The strip below can then join neighbours without wrapping its index.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float cs = std::cos(a), sn = std::sin(a);
            // Normalizing lets a profile give its normal at any length, as the cone does with (1,
            // 0.5).
            cur.push_back(
                b.Vertex({radius * cs, y, radius * sn}, glm::normalize(Vector3(nr * cs, ny, nr * sn))));
        }
        // Joins this ring to the previous one with two triangles per segment. At a pole one of
        // them would have two corners in the same place, so it is left out. The threshold is
        // needed because the sine of a float pi is not exactly zero.
        for (std::size_t s = 0; r > 0 && s + 1 < cur.size(); ++s) {
            if (profile[r - 1][0] > 1e-6f) b.Triangle(prev[s], prev[s + 1], cur[s + 1]);
            if (radius > 1e-6f) b.Triangle(prev[s], cur[s + 1], cur[s]);
        }
        std::swap(prev, cur);
    }
}

/// A sphere of `radius`; a capsule when its upper and lower halves are pulled apart by `halfStretch`.
void MakeSphere(Builder& b, float radius, float halfStretch, int segments, int rings) {
    Profile profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        const float ny = std::cos(t), nr = std::sin(t);
        // With 8 rings, r = 4 is the equator. A capsule puts two rings there, at +0.5 and -0.5,
        // and the strip between them is its straight side. This branch is only reached when
        // `rings` is even.
        if (halfStretch > 0.f && 2 * r == rings) {
            profile.push_back({radius, halfStretch, 1.f, 0.f});
            profile.push_back({radius, -halfStretch, 1.f, 0.f});
            continue;
        }
        // Rings run from top to bottom, so the upper half is lifted and the lower one dropped. The
        // capsule's top is at 0.5 + 0.5 = 1, which makes it 2 high.
        const float offset = r * 2 < rings ? halfStretch : -halfStretch;
        profile.push_back({radius * nr, radius * ny + offset, nr, ny});
    }
    Lathe(b, profile, segments);
}

/// Flat disc at height `y` facing `ny` (+1 up, -1 down).
void Disc(Builder& b, float radius, float y, float ny, int segments) {
    const Vector3 n(0.f, ny, 0.f);
    // The disc has its own rim vertices, apart from those of the side it closes, because the two
    // need different normals at the same place.
    const std::int32_t centre = b.Vertex({0.f, y, 0.f}, n);
    std::int32_t last = -1;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const std::int32_t v = b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        // The first pass has no earlier rim vertex to join; 16 segments give 17 rim vertices and
        // 16 triangles.
        if (last >= 0) b.Triangle(centre, last, v);
        last = v;
    }
}

void MakeCylinder(Builder& b, int segments) {
    Lathe(b, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, segments);
    Disc(b, 0.5f, 1.f, 1.f, segments);
    Disc(b, 0.5f, -1.f, -1.f, segments);
}

// The side moves along (-0.5, 1) in radius and height, which is at right angles to the normal (1,
// 0.5). The apex ring keeps one vertex per step around, each with the normal of its own direction.
void MakeCone(Builder& b, int segments) {
    // Side normals lean up by the slope (radius 0.5 over height 1).
    Lathe(b, {{0.5f, -0.5f, 1.f, 0.5f}, {0.f, 0.5f, 1.f, 0.5f}}, segments);
    Disc(b, 0.5f, -0.5f, -1.f, segments);
}

std::unique_ptr<Mesh> Make(PrimitiveType type) {
    auto mesh = std::make_unique<Mesh>();
    Builder b(*mesh);
    switch (type) {
        case PrimitiveType::Box: MakeBox(b); break;
        case PrimitiveType::Sphere: MakeSphere(b, 0.5f, 0.f, 12, 8); break;
        case PrimitiveType::Capsule: MakeSphere(b, 0.5f, 0.5f, 12, 8); break;
        case PrimitiveType::Cylinder: MakeCylinder(b, 16); break;
        case PrimitiveType::Cone: MakeCone(b, 16); break;
        case PrimitiveType::Plane:
            b.Quad({-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}, Vec3::up);
            break;
        case PrimitiveType::Quad:
            b.Quad({-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f},
                   -Vec3::forward);
            break;
        case PrimitiveType::None: return nullptr;
    }
    // Bounds are taken from the vertices, so this has to follow the shape function.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::span<const EnumName> EnumNames(PrimitiveType) {
    static constexpr EnumName names[] = {{"None", 0},     {"Box", 1},  {"Sphere", 2}, {"Capsule", 3},
                                         {"Cylinder", 4}, {"Cone", 5}, {"Plane", 6},  {"Quad", 7}};
    return names;
}

const Mesh* PrimitiveMesh(PrimitiveType type) {
    // A local static is initialized once, even with several threads calling. The array size, the
    // name table and the switch in Make all follow PrimitiveType, so a new shape has to be added
    // to each.
    static const std::array<std::unique_ptr<Mesh>, 8> meshes = [] {
        std::array<std::unique_ptr<Mesh>, 8> all;
        // Slot 0 stays null for None; Make returns null for it, and the next lines use the result
        // directly.
        for (std::size_t i = 1; i < all.size(); ++i) {
            all[i] = Make(static_cast<PrimitiveType>(i));
            all[i]->name = std::string(EnumNames(PrimitiveType{})[i].name);
        }
        return all;
    }();
    const auto i = static_cast<std::size_t>(type);
    // A value beyond the enumerators also gives null.
    return i < meshes.size() ? meshes[i].get() : nullptr;
}

}  // namespace engine
