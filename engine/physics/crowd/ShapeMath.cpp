/*
 * Measures how far a point lies from a circle, capsule or box and which way leads out of it,
 * bounds the same shapes with axis-aligned boxes, and tests a segment against a circle. Circles
 * and capsules reduce to the distance from one centre point; a box is solved in its own axes and
 * the normal is turned back. The functions keep no state and expect shapes that pass IsUsable.
 */
#include "engine/physics/crowd/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::crowd {
namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// At the exact centre no direction exists, so the normal keeps its default (1, 0) and the distance
// is -radius.
PointDistance FromCentre(Vector2 d, float radius) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    PointDistance out;
    out.distance = len - radius;
    if (len > 0.f) out.normal = d / len;
    return out;
}

}  // namespace

PointDistance DistanceToShape(const Shape& s, Vector2 p) {
    return DistanceToShape(s, p, s.kind == Shape::BOX ? Rotation(s.angle) : Vector2(1.f, 0.f));
}

PointDistance DistanceToShape(const Shape& s, Vector2 p, Vector2 rotation) {
    switch (s.kind) {
        case Shape::CIRCLE:
            return FromCentre(p - s.centre, s.radius);
        case Shape::CAPSULE: {
            const Vector2 ab = s.end - s.centre;
            const float len2 = ab.x * ab.x + ab.y * ab.y;
            // Projects p onto the segment as a fraction of its length; coinciding ends would
            // divide by zero, so they act as a circle. From (0, 0) to (4, 0), p = (6, 1) gives 24
            // / 16 = 1.5, clamped to 1: the end is nearest.
            float t = len2 > 0.f ? ((p.x - s.centre.x) * ab.x + (p.y - s.centre.y) * ab.y) / len2 : 0.f;
            t = std::clamp(t, 0.f, 1.f);
            return FromCentre(p - (s.centre + ab * t), s.radius);
        }
        case Shape::BOX: {
            const float c = rotation.x, sn = rotation.y;
            const Vector2 d = p - s.centre;
            const Vector2 local{c * d.x + sn * d.y, -sn * d.x + c * d.y};
            // Positive on an axis where the point lies beyond the face. Half extents (2, 1) and
            // local (5, 5) give q = (3, 4), so distance 5; local (1.5, 0) gives (-0.5, -1), so
            // -0.5 through the x face.
            const Vector2 q{std::abs(local.x) - s.halfExtents.x, std::abs(local.y) - s.halfExtents.y};
            Vector2 n;
            PointDistance out;
            if (q.x > 0.f || q.y > 0.f) {
                const Vector2 o{std::max(q.x, 0.f), std::max(q.y, 0.f)};
                const float len = std::sqrt(o.x * o.x + o.y * o.y);
                out.distance = len;
                n = Vector2(std::copysign(o.x, local.x), std::copysign(o.y, local.y)) / len;
            } else if (q.x > q.y) {
                out.distance = q.x;
                n = Vector2(std::copysign(1.f, local.x), 0.f);
            } else {
                out.distance = q.y;
                n = Vector2(0.f, std::copysign(1.f, local.y));
            }
            out.normal = Vector2(c * n.x - sn * n.y, sn * n.x + c * n.y);
            return out;
        }
    }
    return {};
}

Bounds ShapeBounds(const Shape& s) {
    switch (s.kind) {
        case Shape::CIRCLE:
            return {s.centre - Vector2(s.radius), s.centre + Vector2(s.radius)};
        case Shape::CAPSULE:
            return {glm::min(s.centre, s.end) - Vector2(s.radius),
                    glm::max(s.centre, s.end) + Vector2(s.radius)};
        case Shape::BOX: {
            const float c = std::abs(std::cos(s.angle)), sn = std::abs(std::sin(s.angle));
            // Half size of the turned box along the world axes: (2, 1) at 90 degrees becomes (1,
            // 2).
            const Vector2 e{c * s.halfExtents.x + sn * s.halfExtents.y,
                            sn * s.halfExtents.x + c * s.halfExtents.y};
            return {s.centre - e, s.centre + e};
        }
    }
    return {};
}

bool IsUsable(const Shape& s) {
    if (!Finite(s.centre)) return false;
    switch (s.kind) {
        case Shape::CIRCLE:
            return std::isfinite(s.radius) && s.radius > 0.f;
        case Shape::CAPSULE:
            return Finite(s.end) && std::isfinite(s.radius) && s.radius > 0.f;
        case Shape::BOX:
            return Finite(s.halfExtents) && s.halfExtents.x > 0.f && s.halfExtents.y > 0.f &&
                   std::isfinite(s.angle);
    }
    return false;
}

bool RayCircle(Vector2 p1, Vector2 p2, Vector2 centre, float radius, float& fraction, Vector2& normal) {
    const Vector2 s = p1 - centre;
    const float b = s.x * s.x + s.y * s.y - radius * radius;
    const Vector2 r = p2 - p1;
    const float c = s.x * r.x + s.y * r.y;
    const float rr = r.x * r.x + r.y * r.y;
    const float sigma = c * c - rr * b;
    if (sigma < 0.f || rr < 1.192092896e-07f) return false;
    // The nearer root, still scaled by rr. A start inside makes b negative, so the root exceeds
    // |c| and a falls below zero: a miss. From (-3, 0) to (1, 0) against a unit circle at the
    // origin, a = 12 - 4 = 8 and the fraction is 8 / 16 = 0.5.
    float a = -(c + std::sqrt(sigma));
    // Negated so that NaN counts as a miss too.
    if (!(0.f <= a && a <= rr)) return false;
    a /= rr;
    fraction = a;
    const Vector2 n = s + a * r;
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    normal = len >= 1.192092896e-07f ? n / len : n;
    return true;
}

}  // namespace engine::crowd
