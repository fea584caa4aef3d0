/*
 * Answers overlap, ray and sweep queries on one b2World in two stages: Box2D offers candidate
 * fixtures, then a lambda filters each by its collider's built layer, trigger flag and shape, not
 * by the public fields, which may have changed since. QueryBox and CastRay adapt those lambdas to
 * Box2D's callback classes. Overlap and Raycast append to the caller's list without clearing or
 * sorting it, while Sweep hands its finds to the contact pairs.
 */
#include "engine/physics/Box2DQueries.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/Box2DRelay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

/// Calls `fn(fixture)` for every fixture whose fattened box overlaps `box`; `fn` returns false to stop.
template <class Fn>
void QueryBox(b2World& world, const b2AABB& box, Fn&& fn) {
    struct Callback final : b2QueryCallback {
        Fn& fn;
        explicit Callback(Fn& f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    } callback(fn);
    world.QueryAABB(&callback, box);
}

/// Calls `fn(fixture, point, normal, fraction)` along the ray; `fn` returns what Box2D expects (-1 to
/// skip the fixture, the fraction to clip the ray, 1 to go on).
template <class Fn>
void CastRay(b2World& world, const b2Vec2& from, const b2Vec2& to, Fn&& fn) {
    struct Callback final : b2RayCastCallback {
        Fn& fn;
        explicit Callback(Fn& f) : fn(f) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            return fn(fixture, point, normal, fraction);
        }
    } callback(fn);
    world.RayCast(&callback, from, to);
}

}  // namespace

void Box2DQueries::Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, bool triggers,
                           float inner2, std::vector<OverlapFound>& found) {
    const b2Vec2 c(centre.x, centre.y);
    const float r2 = radius * radius;
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    QueryBox(world_, box, [&](b2Fixture* f) {
        Collider* col = Box2DRelay::ColliderOf(f);
        const Collider::Link& l = col->link_;
        if (!((layerMask >> l.builtLayer) & 1u) || (l.builtTrigger && !triggers)) return true;
        // The built shape is stored in its body's frame, so the circle's centre is brought there;
        // a rigid transform keeps distances unchanged.
        const b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), c);
        const float dx = local.x - l.bodyCentre.x, dy = local.y - l.bodyCentre.y;
        // Exactly zero leaves out only shapes centred on the circle; a squared distance is never
        // below a negative limit.
        if (dx * dx + dy * dy <= inner2) return true;
        bool hit;
        if (l.builtShape.kind == Collider::PlanarShape::CIRCLE) {
            const float reach = radius + l.bodyRadius;
            hit = dx * dx + dy * dy <= reach * reach;
        } else {
            const float cs = std::cos(l.bodyAngle), sn = std::sin(l.bodyAngle);
            // The offset is turned into the box's axes, folded into one quadrant and cut by the
            // half extents, giving zero on an axis where it lies inside. Half extents (2, 1) and
            // offset (5, 3) leave (3, 2): squared 13, so radius 4 hits and radius 3 misses.
            const float ox = std::max(std::abs(cs * dx + sn * dy) - l.bodyHalf.x, 0.f);
            const float oy = std::max(std::abs(-sn * dx + cs * dy) - l.bodyHalf.y, 0.f);
            hit = ox * ox + oy * oy <= r2;
        }
        if (hit) found.push_back({dx * dx + dy * dy, l.id, col});
        return true;
    });
}

void Box2DQueries::Raycast(const Vector2& from, const Vector2& to, std::uint32_t layerMask, bool triggers,
                           bool nearestOnly, std::vector<RayFound>& found) {
    CastRay(
        world_, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y),
        [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* col = Box2DRelay::ColliderOf(f);
            const Collider::Link& l = col->link_;
            if (!((layerMask >> l.builtLayer) & 1u) || (l.builtTrigger && !triggers)) return -1.f;
            found.push_back({fraction, l.id, col, Vector2(point.x, point.y), Vector2(normal.x, normal.y)});
            // Clipping makes each later hit no farther than the one before: hits at 0.8 and then
            // 0.3 both stay in the list, the nearest last.
            return nearestOnly ? fraction : 1.f;
        });
}

float Box2DQueries::SolidRayFraction(const Rigidbody& rb, const Vector2& from, const Vector2& to,
                                     bool dynamicToo, Vector2* normal) {
    // Box2D asserts that a ray has length, so a body that did not move must return here.
    if (from == to) return 1.f;
    const int layer = rb.gameObject()->layer;
    const std::uint32_t collides = Physics::LayerCollisionMask(layer);
    float best = 1.f;
    CastRay(world_, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y),
            [&](b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fraction) {
                const Collider* col = Box2DRelay::ColliderOf(f);
                const Collider::Link& l = col->link_;
                if (f->IsSensor() || l.host == &rb || !((collides >> l.builtLayer) & 1u)) return -1.f;
                if (!dynamicToo && f->GetBody()->GetType() == b2_dynamicBody) return -1.f;
                // The comparison is strict, so `normal` is written only when the result is below
                // 1; callers must not read it otherwise.
                if (fraction < best) {
                    best = fraction;
                    if (normal) *normal = Vector2(n.x, n.y);
                }
                return fraction;
            });
    return best;
}

Box2DQueries::Path Box2DQueries::Sweep(Collider& c, const Vector2& travel, std::uint64_t step) {
    const Collider::Link& l = c.link_;
    // The body already stands at its new pose, so the start is found by going back along `travel`;
    // turning during the step is not traced.
    const b2Vec2 end = b2Mul(l.fixture->GetBody()->GetTransform(), b2Vec2(l.bodyCentre.x, l.bodyCentre.y));
    const b2Vec2 start(end.x - travel.x, end.y - travel.y);
    // A box is swept as the circle around its corners, whatever its angle: half extents (3, 4)
    // reach 5.
    const float reach =
        l.builtShape.kind == Collider::PlanarShape::CIRCLE ? l.bodyRadius : glm::length(l.bodyHalf);
    b2AABB box;
    box.lowerBound.Set(std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach);
    box.upperBound.Set(std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach);
    b2DistanceProxy path;
    const b2Vec2 segment[2] = {start, end};
    // The proxy keeps a pointer to the points instead of copying them, so `segment`, and `corners`
    // below, must outlive the b2Distance call.
    path.Set(segment, 2, 0.f);
    QueryBox(world_, box, [&](b2Fixture* f) {
        Collider* other = Box2DRelay::ColliderOf(f);
        if (other == &c || !(l.builtTrigger || other->link_.builtTrigger) || !Box2DRelay::Meet(c, *other))
            return true;
        const Collider::Link& ol = other->link_;
        b2DistanceProxy shape;
        float shapeRadius = 0.f;
        b2Vec2 corners[4];
        if (ol.builtShape.kind == Collider::PlanarShape::CIRCLE) {
            corners[0].Set(ol.bodyCentre.x, ol.bodyCentre.y);
            shape.Set(corners, 1, 0.f);
            shapeRadius = ol.bodyRadius;
        } else {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < 4; ++i) corners[i] = poly->m_vertices[i];
            shape.Set(corners, 4, 0.f);
        }
        b2DistanceInput input;
        input.proxyA = path;
        input.proxyB = shape;
        // The path is already in world coordinates, while the other shape's points are in its
        // body's frame.
        input.transformA.SetIdentity();
        input.transformB = f->GetBody()->GetTransform();
        input.useRadii = false;
        b2SimplexCache cache;
        // A zero count marks the cache as empty; otherwise b2Distance would start from its
        // uninitialised indices.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        // Both proxies have no radius, so the round parts are added here: reach 0.5 and radius 1
        // still pair at distance 1.5, but not at 1.6.
        if (out.distance > reach + shapeRadius) return true;
        pairs_.Sweep(c, *other, step);
        return true;
    });
    return {Vector2(start.x, start.y), Vector2(end.x, end.y), reach};
}

}  // namespace engine
