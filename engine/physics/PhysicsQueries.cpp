// Queries of the physics world (circle overlaps and rays) and the sweeps of fast bodies.
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Limits a ray of infinite length too, so that its end point stays finite.
constexpr float kMaxRayLength = 1e5f;

// The callbacks use the result without a null test, so every fixture in the world must carry its
// collider here.
Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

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

// Gathers every match first and sorts by the distance to the collider's centre, not to its
// surface, so a short `results` keeps the nearest of those found. Returns how many entries were
// written; the rest of `results` is untouched.
int PhysicsWorld::OverlapCircle(const Vector2& centre, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, bool triggers, float innerRadius) {
    // Written as a negation so that a radius that is not a number is refused along with negative
    // ones.
    if (results.empty() || !(radius >= 0.f)) return 0;
    struct Found {
        float d2;
        std::uint32_t id;
        Collider* collider;
    };
    // Keeps its memory between calls on the same thread, hence the clear.
    static thread_local std::vector<Found> found;
    found.clear();
    const b2Vec2 c(centre.x, centre.y);
    const float r2 = radius * radius;
    // No squared distance is as low as -1, so a negative inner radius excludes nothing. An inner
    // radius of 0 still drops a collider centred exactly on `centre`.
    const float inner2 = innerRadius < 0.f ? -1.f : innerRadius * innerRadius;
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    // The box query only yields candidates, so each one gets an exact test. Returning true moves
    // on to the next fixture.
    QueryBox(*world_, box, [&](b2Fixture* f) {
        Collider* col = ColliderOf(f);
        const Collider::Link& l = col->link_;
        if (!((layerMask >> l.builtLayer) & 1u) || (l.builtTrigger && !triggers)) return true;
        // In the body's frame the collider's centre is a fixed offset, and the change of frame
        // keeps distances.
        const b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), c);
        const float dx = local.x - l.bodyCentre.x, dy = local.y - l.bodyCentre.y;
        if (dx * dx + dy * dy <= inner2) return true;
        bool hit;
        if (l.builtShape.kind == Collider::PlanarShape::CIRCLE) {
            // Radius 2 against a circle of radius 0.5 hits while the centres are at most 2.5
            // apart.
            const float reach = radius + l.bodyRadius;
            hit = dx * dx + dy * dy <= reach * reach;
        } else {
            // Turns the offset into the box's axes and measures how far it sticks out beyond the
            // half extents. An offset of (3, 1) with half extents (2, 1) and no angle leaves (1,
            // 0), a hit from radius 1 on. An offset inside the box leaves (0, 0).
            const float cs = std::cos(l.bodyAngle), sn = std::sin(l.bodyAngle);
            const float ox = std::max(std::abs(cs * dx + sn * dy) - l.bodyHalf.x, 0.f);
            const float oy = std::max(std::abs(-sn * dx + cs * dy) - l.bodyHalf.y, 0.f);
            hit = ox * ox + oy * oy <= r2;
        }
        if (hit) found.push_back({dx * dx + dy * dy, l.id, col});
        return true;
    });
    // `triggers` plays no part here, because CrowdCandidate lets no trigger become a crowd body.
    if (crowd_) {
        // A ring query takes every crowd body in the disc, so that those within the inner radius never
        // crowd out the ones beyond it.
        std::size_t max = results.size();
        for (;;) {
            AddCrowdOverlaps(centre, radius, layerMask, max);
            // Without an inner radius one pass is enough, as no more than results.size() hits can
            // be returned. A ring query for 8 results asks for 8, 32, 128 and so on, until the
            // buffer is not filled.
            if (inner2 < 0.f || crowdOverlaps_.size() < max) break;
            max *= 4;
        }
        for (const crowd::OverlapHit& h : crowdOverlaps_) {
            if (h.distanceSquared <= inner2) continue;
            auto* col = reinterpret_cast<Collider*>(crowd_->UserData(h.body));
            found.push_back({h.distanceSquared, h.orderKey, col});
        }
    }
    // The id settles equal distances, so the result does not depend on the order in which the
    // fixtures were visited.
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.d2 != y.d2 ? x.d2 < y.d2 : x.id < y.id; });
    const std::size_t n = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < n; ++i)
        results[i] = found[i].collider;
    return static_cast<int>(n);
}

int PhysicsWorld::RaycastAll(const Vector2& origin, const Vector2& direction, float maxDistance, float height,
                             std::span<RaycastHit> results, std::uint32_t layerMask, bool triggers,
                             bool nearestOnly) {
    const float len = glm::length(direction);
    // Fractions from Box2D and from the solver both refer to this length, which lets them be
    // sorted together and turned back into distances.
    const float reach = std::min(maxDistance, kMaxRayLength);
    // The negated tests also refuse a direction or distance that is not a number, and the first
    // one prevents a division by zero.
    if (results.empty() || !(len > 1e-12f) || !(reach > 0.f)) return 0;
    const Vector2 dir = direction / len;
    struct Found {
        float fraction;
        std::uint32_t id;
        Collider* collider;
        b2Vec2 point;
        b2Vec2 normal;
    };
    static thread_local std::vector<Found> found;
    found.clear();
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to(origin.x + dir.x * reach, origin.y + dir.y * reach);
    CastRay(*world_, from, to, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        Collider* col = ColliderOf(f);
        const Collider::Link& l = col->link_;
        if (!((layerMask >> l.builtLayer) & 1u) || (l.builtTrigger && !triggers)) return -1.f;
        found.push_back({fraction, l.id, col, point, normal});
        // Clipping the ray to this hit spares Box2D whatever lies farther. Fixtures do not arrive
        // in order of distance, so several hits can still be gathered and the sort picks the
        // nearest.
        return nearestOnly ? fraction : 1.f;
    });
    if (crowd_) {
        crowdRays_.resize(nearestOnly ? 1 : results.size());
        const int hits = crowd_->Raycast(origin, dir, reach, layerMask, crowdRays_);
        for (int i = 0; i < hits; ++i) {
            const crowd::RayHit& h = crowdRays_[static_cast<std::size_t>(i)];
            auto* col = reinterpret_cast<Collider*>(crowd_->UserData(h.body));
            found.push_back(
                {h.fraction, h.orderKey, col, b2Vec2(h.point.x, h.point.y), b2Vec2(h.normal.x, h.normal.y)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.id < y.id;
    });
    const std::size_t n = std::min(found.size(), nearestOnly ? std::size_t{1} : results.size());
    for (std::size_t i = 0; i < n; ++i) {
        RaycastHit& h = results[i];
        // The plane's y is the world's z, and the height is the caller's. A fraction of 0.25 on a
        // reach of 40 gives a distance of 10.
        h.point = Vector3(found[i].point.x, height, found[i].point.y);
        h.normal = Vector3(found[i].normal.x, 0.f, found[i].normal.y);
        h.distance = found[i].fraction * reach;
        h.collider = found[i].collider;
    }
    return static_cast<int>(n);
}

// Returns how far along the segment the first solid fixture lies, or 1 when nothing blocks it;
// `normal` is written only on a hit. The ray is cast in the Box2D world alone, so crowd bodies do
// not block it.
float PhysicsWorld::SolidRayFraction(const Rigidbody& rb, const Vector2& from, const Vector2& to,
                                     bool dynamicToo, Vector2* normal) {
    // Box2D asserts that a ray has a length.
    if (from == to) return 1.f;
    const int layer = rb.gameObject()->layer;
    const std::uint32_t collides = Physics::LayerCollisionMask(layer);
    float best = 1.f;
    CastRay(*world_, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y),
            [&](b2Fixture* f, const b2Vec2&, const b2Vec2& n, float fraction) {
                const Collider* col = ColliderOf(f);
                const Collider::Link& l = col->link_;
                // Sensors, the body's own colliders and layers it does not collide with let the
                // ray pass.
                if (f->IsSensor() || l.host == &rb || !((collides >> l.builtLayer) & 1u)) return -1.f;
                if (!dynamicToo && f->GetBody()->GetType() == b2_dynamicBody) return -1.f;
                if (fraction < best) {
                    best = fraction;
                    if (normal) *normal = Vector2(n.x, n.y);
                }
                return fraction;
            });
    return best;
}

void PhysicsWorld::SweepTriggers(const Sweep& sweep) {
    const Vector2 travel = sweep.to - sweep.from;
    for (Collider* c : sweep.body->link_.colliders) {
        const Collider::Link& l = c->link_;
        // A crowd body's collider has no fixture and is skipped.
        if (!l.fixture) continue;
        // The transform holds the pose after the step, so the start is found by going back along
        // the travel. The path is straight and leaves out rotation.
        const b2Vec2 end =
            b2Mul(l.fixture->GetBody()->GetTransform(), b2Vec2(l.bodyCentre.x, l.bodyCentre.y));
        const b2Vec2 start(end.x - travel.x, end.y - travel.y);
        // A box is swept as the circle around its corners: half extents of (3, 4) give a reach of
        // 5.
        const float reach =
            l.builtShape.kind == Collider::PlanarShape::CIRCLE ? l.bodyRadius : glm::length(l.bodyHalf);
        b2AABB box;
        box.lowerBound.Set(std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach);
        box.upperBound.Set(std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach);
        // b2DistanceProxy keeps a pointer to the points, so `segment` here and `corners` below
        // must outlive the b2Distance call.
        b2DistanceProxy path;
        const b2Vec2 segment[2] = {start, end};
        path.Set(segment, 2, 0.f);
        QueryBox(*world_, box, [&](b2Fixture* f) {
            Collider* other = ColliderOf(f);
            // At least one of the two must be a trigger.
            if (other == c || !(l.builtTrigger || other->link_.builtTrigger) || !ShouldCollide(l.fixture, f))
                return true;
            const Collider::Link& ol = other->link_;
            b2DistanceProxy shape;
            float shapeRadius = 0.f;
            b2Vec2 corners[4];
            if (ol.builtShape.kind == Collider::PlanarShape::CIRCLE) {
                // A circle is passed as a single point, and its radius is added in the comparison
                // after b2Distance.
                corners[0].Set(ol.bodyCentre.x, ol.bodyCentre.y);
                shape.Set(corners, 1, 0.f);
                shapeRadius = ol.bodyRadius;
            } else {
                // Any shape that is not a circle is taken to be a polygon with four vertices,
                // given in its body's frame.
                const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < 4; ++i)
                    corners[i] = poly->m_vertices[i];
                shape.Set(corners, 4, 0.f);
            }
            b2DistanceInput input;
            input.proxyA = path;
            input.proxyB = shape;
            // The path is already in world coordinates, while the other shape needs its body's
            // transform.
            input.transformA.SetIdentity();
            input.transformB = f->GetBody()->GetTransform();
            input.useRadii = false;
            b2SimplexCache cache;
            // b2Distance reads the cache, and a count of zero makes it start without an earlier
            // result.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &input);
            // The distance runs from the path's centre line to the bare point or box, so both
            // radii count here. With reach 0.5 and a circle of radius 1, a distance of 1.4 touches
            // and 1.6 does not.
            if (out.distance > reach + shapeRadius) return true;
            Pair& p = TouchPair(*c, *other);
            p.sweptStep = step_;
            const std::uint64_t key = PairKey(*c, *other);
            Queue(key, p);
            swept_.push_back(key);
            return true;
        });
        // Crowd bodies are never triggers, so the swept collider has to be one for such a pair to
        // matter.
        if (crowd_ && l.builtTrigger) SweepCrowd(*c, Vector2(start.x, start.y), Vector2(end.x, end.y), reach);
    }
}

}  // namespace engine
