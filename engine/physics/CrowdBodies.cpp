/*
 * Runs crowd bodies in their own solver and keeps that solver in touch with Box2D. Join moves a
 * body in, and Unmirror takes out a body or a mirror; the solver itself appears with the first
 * Join, so code that can run earlier checks crowd_. Each step sends Box2D carriers' states in,
 * steps the crowd and hands the impulses back to Box2D. Solver bodies carry their Collider's
 * address as user data, which is how queries get back to colliders.
 */
#include "engine/physics/CrowdBodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodyMotion.h"
#include "engine/physics/Box2DBodies.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// The solver's area reaches this far around what it holds, and grows once something comes within
// kAreaEdge of its edge.
constexpr float kAreaPad = 64.f;
constexpr float kAreaEdge = 16.f;
// Floor for a crowd body's radius: a circle of 0.0005 is stepped as 0.001.
constexpr float kMinSize = 1e-3f;

// Reverses the cast made in Join and Mirror, so a collider must stay at its address for as long as
// the solver holds its body or mirror.
Collider* ColliderAt(std::uintptr_t userData) { return reinterpret_cast<Collider*>(userData); }

// Looks at the flags of each behaviour's type, not at whether it is awake, so one that has yet to
// wake still counts. Only this object's components are searched.
bool HearsCollisions(const GameObject& go) {
    for (std::size_t k = 0; k < go.componentCount(); ++k) {
        const auto* b = Cast<Behaviour>(go.GetComponentAt(k));
        if (b && (b->GetTypeInfo()->phases & Behaviour::HEARS_COLLISIONS)) return true;
    }
    return false;
}

}  // namespace

CrowdBodies::CrowdBodies(ContactPairs& pairs, Box2DBodies& box2d)
    : pairs_(pairs), box2d_(box2d), relay_(pairs) {}

// Defined here because the header only declares CrowdWorld, and the unique_ptr needs the complete
// type to delete it.
CrowdBodies::~CrowdBodies() = default;

crowd::CrowdWorld& CrowdBodies::World(Vector2 around, const std::vector<Collider*>& colliders) {
    if (crowd_) return *crowd_;
    crowd::WorldDef def;
    def.radius = Rigidbody::kCrowdMaxRadius;
    def.maxSpeed = Rigidbody::kCrowdMaxSpeed;
    def.threads = Physics::threadCount();
    def.boundsMin = around - Vector2(kAreaPad);
    def.boundsMax = around + Vector2(kAreaPad);
    crowd_ = std::make_unique<crowd::CrowdWorld>(def);
    // Both this and Mirror do nothing without a solver, so they must come after crowd_ is set.
    // Masks and mirrors asked for earlier were skipped and are caught up here.
    UpdateMasks();
    // What is already in Box2D meets the crowd from now on.
    for (Collider* c : colliders) {
        if (c && c->link_.fixture) Mirror(*c);
    }
    return *crowd_;
}

void CrowdBodies::UpdateMasks() {
    if (!crowd_) return;
    for (int layer = 0; layer < 32; ++layer)
        crowd_->SetLayerCollisionMask(layer, Physics::LayerCollisionMask(layer));
}

void CrowdBodies::KeepInArea(Vector2 p, bool now) {
    // A point that is not finite must not reach the bounds.
    if (!crowd_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const crowd::WorldDef& d = crowd_->def();
    // Starts from the growth already waiting, if there is one, so that several points before one
    // step widen the same area instead of replacing each other's.
    const Vector2 lo = growArea_ ? glm::min(growMin_, d.boundsMin) : d.boundsMin;
    const Vector2 hi = growArea_ ? glm::max(growMax_, d.boundsMax) : d.boundsMax;
    // With an area of -64 to 64, x = 50 is past 64 - 16 = 48, so the upper edge moves to 50 + 64 =
    // 114 and the lower one stays.
    if (p.x < lo.x + kAreaEdge || p.y < lo.y + kAreaEdge || p.x > hi.x - kAreaEdge ||
        p.y > hi.y - kAreaEdge) {
        growMin_ = glm::min(lo, p - Vector2(kAreaPad));
        growMax_ = glm::max(hi, p + Vector2(kAreaPad));
        growArea_ = true;
    }
    // Callers about to place or move a body need the room at once. The others leave it to Step,
    // which then sets the bounds once for many bodies.
    if (now && growArea_) {
        growArea_ = false;
        crowd_->SetBounds(growMin_, growMax_);
    }
}

// ---- joining and leaving ----

bool CrowdBodies::Candidate(const Collider& c) const {
    const Collider::Link& l = c.link_;
    const Rigidbody* rb = l.host;
    // Rotation must be frozen because a crowd body has no angle in the solver: Turn is empty and
    // only position and velocity are read back.
    if (!rb || c.isTrigger || !rb->freezeRotation || c.gameObject() != rb->gameObject()) return false;
    if (!rb->crowdBody && !Physics::IsCrowdLayer(rb->gameObject()->layer)) return false;
    const std::vector<Collider*>& own = rb->link_.colliders;
    if (own.size() != 1 || own[0] != &c) return false;
    // The circle must be centred since the body's position is used as the circle's centre, and its
    // radius may not exceed the limit the solver was made with. This reads builtShape, so a new
    // shape has to be stored there first.
    const Collider::PlanarShape& s = l.builtShape;
    return s.kind == Collider::PlanarShape::CIRCLE && s.centre == Vector2(0.f) && s.radius > 0.f &&
           s.radius <= Rigidbody::kCrowdMaxRadius;
}

bool CrowdBodies::CanJoin(const Collider& c) const {
    // Goes first because it also makes sure that there is a host to read below.
    if (!Candidate(c)) return false;
    // A body whose pose or velocity is not finite stays in Box2D.
    const Rigidbody::Link& bl = c.link_.host->link_;
    const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    return finite(bl.pos) && finite(bl.velocity);
}

void CrowdBodies::Join(Collider& c, const std::vector<Collider*>& colliders) {
    // Call only after CanJoin: the host is used unchecked.
    Collider::Link& l = c.link_;
    Rigidbody& rb = *l.host;
    Rigidbody::Link& bl = rb.link_;
    l.bodyCentre = Vector2(0.f);
    l.bodyAngle = 0.f;
    l.bodyRadius = std::max(l.builtShape.radius, kMinSize);
    l.bodyHalf = Vector2(l.bodyRadius);
    bl.sweepRadius = l.bodyRadius;
    // The first body makes the solver round its own position. For later ones the area is grown
    // before CreateBody, so that the body starts inside it.
    crowd::CrowdWorld& cw = World(bl.pos, colliders);
    KeepInArea(bl.pos, true);
    crowd::BodyDef def;
    def.position = bl.pos;
    def.radius = l.bodyRadius;
    // A kinematic body starts at rest; it is moved by targets, in PrepareKinematic.
    def.velocity = bl.appliedKinematic ? Vector2(0.f) : bl.velocity;
    // Keeps a zero or negative mass out of the solver.
    def.mass = std::max(rb.mass, 1e-4f);
    def.kinematic = bl.appliedKinematic;
    def.layer = l.builtLayer;
    // Two crowd bodies touch all the time in a packed crowd: their pairs are reported only when one of
    // them has a behaviour that hears collisions when it joins.
    def.reportContacts = HearsCollisions(*rb.gameObject());
    def.orderKey = l.id;
    def.userData = reinterpret_cast<std::uintptr_t>(&c);
    bl.crowd = cw.CreateBody(def);
    bl.appliedMass = rb.mass;
    l.mirror = Collider::Link::CROWD_BODY;
    l.crowdIndex = bl.crowd.index;
    l.crowdGeneration = bl.crowd.generation;
}

void CrowdBodies::Mirror(Collider& c) {
    Collider::Link& l = c.link_;
    // Safe to repeat on a collider that is already mirrored; one without a fixture has nothing in
    // Box2D to mirror.
    if (!crowd_ || !l.fixture || l.mirror != Collider::Link::NONE) return;
    const std::uintptr_t self = reinterpret_cast<std::uintptr_t>(&c);
    if (!l.host) {
        Vector2 centre;
        float angle;
        // A static mirror gets its world placement once, here. Step does not refresh it, so a
        // moved static collider needs Remirror.
        box2d_.Placement(c, centre, angle);
        crowd::StaticDef def;
        def.shape = l.builtShape.kind == Collider::PlanarShape::CIRCLE
                        ? crowd::Shape::Circle(centre, l.bodyRadius)
                        : crowd::Shape::Box(centre, l.bodyHalf, angle);
        def.layer = l.builtLayer;
        def.isTrigger = l.builtTrigger;
        def.reportContacts = true;
        def.userData = self;
        const crowd::StaticId id = crowd_->CreateStatic(def);
        // On failure the mirror stays NONE, so Unmirror will not try to destroy it.
        if (!id.valid()) return;
        l.mirror = Collider::Link::STATIC;
        l.crowdIndex = id.index;
        l.crowdGeneration = id.generation;
        return;
    }
    crowd::ForeignDef def;
    // The shape is relative to the body, unlike a static's, because Step supplies the carrier's
    // pose each time.
    def.shape = l.builtShape.kind == Collider::PlanarShape::CIRCLE
                    ? crowd::Shape::Circle(l.bodyCentre, l.bodyRadius)
                    : crowd::Shape::Box(l.bodyCentre, l.bodyHalf, l.bodyAngle);
    def.layer = l.builtLayer;
    def.isTrigger = l.builtTrigger;
    def.reportContacts = true;
    def.userData = self;
    const crowd::ForeignId id = crowd_->CreateForeign(def);
    if (!id.valid()) return;
    l.mirror = Collider::Link::FOREIGN;
    l.crowdIndex = id.index;
    l.crowdGeneration = id.generation;
    foreign_.push_back(&c);
}

Rigidbody* CrowdBodies::Unmirror(Collider& c) {
    Collider::Link& l = c.link_;
    // Comes first, since it reads the mirror kind that is reset below and the solver sends no end
    // events for what is destroyed.
    pairs_.EndCrowdPairs(c);
    Rigidbody* left = nullptr;
    switch (l.mirror) {
        case Collider::Link::CROWD_BODY:
            if (Rigidbody* rb = l.host) {
                crowd_->DestroyBody(rb->link_.crowd);
                rb->link_.crowd = {};
                left = rb;
            }
            break;
        case Collider::Link::STATIC: crowd_->DestroyStatic({l.crowdIndex, l.crowdGeneration}); break;
        case Collider::Link::FOREIGN:
            crowd_->DestroyForeign({l.crowdIndex, l.crowdGeneration});
            // Step walks this list and would otherwise use a destroyed handle.
            std::erase(foreign_, &c);
            break;
        case Collider::Link::NONE: break;
    }
    l.mirror = Collider::Link::NONE;
    return left;
}

void CrowdBodies::Remirror(Collider& c) {
    // Not for crowd bodies: Mirror makes only static and foreign entries, so the body would be
    // gone.
    Unmirror(c);
    Mirror(c);
}

// ---- syncing ----

bool CrowdBodies::SyncBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    crowd::CrowdWorld& cw = *crowd_;
    l.appliedFreeze = rb.freezeRotation;
    l.appliedDrag = rb.drag;
    l.appliedAngularDrag = rb.angularDrag;
    // Compared with the solver's own mass, so a value set there by other means is noticed too. A
    // mass of zero or less is ignored and the solver keeps its last one.
    if (rb.mass != cw.Mass(l.crowd) && rb.mass > 0.f) cw.SetMass(l.crowd, rb.mass);
    l.appliedMass = rb.mass;
    if (rb.isKinematic != l.appliedKinematic) {
        l.appliedKinematic = rb.isKinematic;
        cw.SetKinematic(l.crowd, l.appliedKinematic);
        if (l.appliedKinematic) {
            // Drops the old speed, so that it does not come back when the body turns dynamic
            // again.
            l.velocity = Vector2(0.f);
            l.angularVelocity = 0.f;
        } else {
            l.velocityDirty = true;
        }
    }
    // A body that no longer asks for the crowd, or turns by contacts now, goes to Box2D (its collider's
    // changes are seen by SyncCollider).
    return !rb.freezeRotation || (!rb.crowdBody && !Physics::IsCrowdLayer(rb.gameObject()->layer));
}

bool CrowdBodies::SyncCollider(Collider& c, const Vector3& scale) {
    // A crowd body that grows or shrinks keeps its place in the solver while it stays a crowd body.
    Collider::Link& l = c.link_;
    const Collider::PlanarShape shape = c.LocalShape(scale);
    // With the same shape only the layer can differ, and that is changed in place.
    if (shape == l.builtShape && !c.isTrigger) {
        if (c.gameObject()->layer != l.builtLayer) {
            l.builtLayer = c.gameObject()->layer;
            crowd_->SetLayer(l.host->link_.crowd, l.builtLayer);
        }
        return true;
    }
    const Collider::PlanarShape before = l.builtShape;
    // Candidate judges builtShape, so the new shape is tried there. If it is refused, say for a
    // radius over the limit, the old one is put back and still describes what the solver holds.
    l.builtShape = shape;
    if (c.isTrigger || !Candidate(c)) {
        l.builtShape = before;
        return false;
    }
    l.builtScale = scale;
    l.bodyRadius = std::max(shape.radius, kMinSize);
    l.bodyHalf = Vector2(l.bodyRadius);
    l.host->link_.sweepRadius = l.bodyRadius;
    crowd_->SetRadius(l.host->link_.crowd, l.bodyRadius);
    if (c.gameObject()->layer != l.builtLayer) {
        l.builtLayer = c.gameObject()->layer;
        crowd_->SetLayer(l.host->link_.crowd, l.builtLayer);
    }
    return true;
}

// Uses the same floor as Join. The body must be in the crowd, as the solver is used unchecked.
void CrowdBodies::SetMass(Rigidbody& rb) { crowd_->SetMass(rb.link_.crowd, std::max(rb.mass, 1e-4f)); }

// ---- the step ----

inline void CrowdBodies::Place(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    // The area grows before the position is set, so the body never lands outside it.
    KeepInArea(l.pos, true);
    crowd_->SetPosition(l.crowd, l.pos);
}

inline void CrowdBodies::PushVelocity(Rigidbody& rb) {
    crowd_->SetVelocity(rb.link_.crowd, rb.link_.velocity);
}

inline void CrowdBodies::PrepareKinematic(Rigidbody& rb, float) {
    Rigidbody::Link& l = rb.link_;
    // Without a requested move the solver is given no new target.
    if (!l.move) return;
    KeepInArea(l.moveTarget, true);
    crowd_->MoveBody(l.crowd, l.moveTarget);
}

inline void CrowdBodies::ReadKinematic(Rigidbody& rb) { rb.link_.pos = crowd_->Position(rb.link_.crowd); }

inline void CrowdBodies::ReadDynamic(Rigidbody& rb, float) {
    crowd_->GetState(rb.link_.crowd, rb.link_.pos, rb.link_.velocity);
}

// Growth is only noted here and applied by the next Step.
inline void CrowdBodies::Moved(Rigidbody& rb) { KeepInArea(rb.link_.pos, false); }

// BodyMotion calls back into the small functions above, with this object as the backend.
void CrowdBodies::PrepareMotion(Rigidbody& rb, float dt) { BodyMotion::Prepare(*this, rb, dt); }

bool CrowdBodies::FinishMotion(Rigidbody& rb, float dt) { return BodyMotion::Finish(*this, rb, dt); }

void CrowdBodies::Teleport(Rigidbody& rb, const Vector2& pos, float angle) {
    BodyMotion::Teleport(*this, rb, pos, angle);
}

void CrowdBodies::Step(float dt) {
    if (!crowd_) return;
    crowd::CrowdWorld& cw = *crowd_;
    cw.SetThreadCount(Physics::threadCount());
    // Applied before stepping, so bodies that came near the edge last time have room to move on.
    if (growArea_) {
        growArea_ = false;
        cw.SetBounds(growMin_, growMax_);
    }
    for (Collider* c : foreign_) {
        const Collider::Link& l = c->link_;
        Vector2 position, velocity;
        float angle;
        bool movable;
        box2d_.CarrierState(*c, position, angle, velocity, movable);
        // An immovable carrier is passed with mass 0, a movable one with at least 1e-4, so a light
        // body is not taken for an immovable one. Foreign colliders have a host, as Mirror makes
        // the others static.
        cw.SetForeignState({l.crowdIndex, l.crowdGeneration}, position, angle, velocity,
                           movable ? std::max(l.host->mass, 1e-4f) : 0.f);
    }
    cw.Step(dt);
    // What the crowd pushed into Box2D bodies moves them in Box2D's step.
    for (Collider* c : foreign_) {
        const Collider::Link& l = c->link_;
        const Vector2 impulse = cw.ForeignImpulse({l.crowdIndex, l.crowdGeneration});
        if (impulse != Vector2(0.f)) box2d_.Push(*c, impulse);
    }
}

void CrowdBodies::RelayEvents() {
    if (crowd_) relay_.Relay(*crowd_);
}

// ---- queries ----

void CrowdBodies::AddOverlaps(const Vector2& centre, float radius, std::uint32_t layerMask, std::size_t max) {
    // Replaces the shared list rather than adding to it: sized to the limit for the solver to
    // fill, then cut to the number found. Callers check for a solver first.
    overlaps_.resize(max);
    const int n = crowd_->OverlapCircle(centre, radius, layerMask, overlaps_);
    overlaps_.resize(static_cast<std::size_t>(n));
}

void CrowdBodies::Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, float inner2,
                          std::size_t max, std::vector<OverlapFound>& found) {
    if (!crowd_) return;
    for (;;) {
        AddOverlaps(centre, radius, layerMask, max);
        // A plain query accepts a list cut at max. A ring query cannot, as hits in the inner disc
        // are dropped below and might have filled it, so it retries until there is room to spare:
        // 16 of 16 found means another try with 64.
        if (inner2 < 0.f || overlaps_.size() < max) break;
        max *= 4;
    }
    for (const crowd::OverlapHit& h : overlaps_) {
        // A hit exactly on the inner edge is left out; a negative inner2 leaves out none.
        if (h.distanceSquared <= inner2) continue;
        found.push_back({h.distanceSquared, h.orderKey, ColliderAt(crowd_->UserData(h.body))});
    }
}

void CrowdBodies::Raycast(const Vector2& origin, const Vector2& dir, float reach, std::uint32_t layerMask,
                          std::size_t max, std::vector<RayFound>& found) {
    if (!crowd_) return;
    rays_.resize(max);
    const int hits = crowd_->Raycast(origin, dir, reach, layerMask, rays_);
    // The list keeps its full size, so only the first `hits` entries belong to this ray.
    for (int i = 0; i < hits; ++i) {
        const crowd::RayHit& h = rays_[static_cast<std::size_t>(i)];
        found.push_back({h.fraction, h.orderKey, ColliderAt(crowd_->UserData(h.body)), h.point, h.normal});
    }
}

void CrowdBodies::Sweep(Collider& c, const Vector2& start, const Vector2& end, float reach,
                        std::uint64_t step) {
    if (!crowd_) return;
    // Crowd bodies near the path, then the exact distance from each centre to the path.
    const Vector2 mid = 0.5f * (start + end);
    // One circle covers the whole path: from x = 0 to 10 with reach 2 it is centred on 5 with
    // radius 7.
    const float half = 0.5f * glm::length(end - start);
    const std::uint32_t mask = Physics::LayerCollisionMask(c.link_.builtLayer);
    std::size_t max = 64;
    for (;;) {
        AddOverlaps(mid, half + reach, mask, max);
        // A full list may have missed bodies, and a missed one would get no contact, so the search
        // repeats with a larger limit.
        if (overlaps_.size() < max) break;
        max *= 4;
    }
    const Vector2 d = end - start;
    const float len2 = glm::dot(d, d);
    for (const crowd::OverlapHit& h : overlaps_) {
        Collider* other = ColliderAt(crowd_->UserData(h.body));
        if (!other || other == &c) continue;
        const Vector2 p = crowd_->Position(h.body);
        // Nearest point of the path as a fraction, held to its ends. A path of no length uses its
        // start and avoids dividing by zero.
        const float t = len2 > 0.f ? std::clamp(glm::dot(p - start, d) / len2, 0.f, 1.f) : 0.f;
        const float r = reach + other->link_.bodyRadius;
        const Vector2 off = p - (start + d * t);
        // For a path from (0, 0) to (10, 0), a body at (4, 3) gives t = 0.4 and a squared distance
        // of 9. With reach 2 and radius 0.5 the limit is 6.25, so it is skipped.
        if (glm::dot(off, off) > r * r) continue;
        pairs_.Sweep(c, *other, step);
    }
}

std::size_t CrowdBodies::bodyCount() const { return crowd_ ? crowd_->bodyCount() : 0; }

// Without a solver the hash is 0.
std::uint64_t CrowdBodies::StateHash() const { return crowd_ ? crowd_->StateHash() : 0; }

}  // namespace engine
