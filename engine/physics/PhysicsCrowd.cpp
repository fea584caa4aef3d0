// The physics world's crowd side: crowd bodies in the crowd solver, mirrors of static colliders and of
// Box2D bodies' colliders there, the solver's step between Sync and Box2D's step, and its contacts relayed
// into the same pairs as Box2D's.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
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
// Floor for a crowd body's radius, applied when it joins and when it is resized.
constexpr float kMinSize = 1e-3f;

Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Undoes the casts in JoinCrowd and MirrorInCrowd, which store the collider's address as the
// solver's user data.
Collider* ColliderAt(std::uintptr_t userData) {
    return reinterpret_cast<Collider*>(userData);
}

// The flag belongs to the behaviour's type, so one behaviour of such a type is enough, whatever
// its state.
bool HearsCollisions(const GameObject& go) {
    for (std::size_t k = 0; k < go.componentCount(); ++k) {
        const auto* b = Cast<Behaviour>(go.GetComponentAt(k));
        if (b && (b->GetTypeInfo()->phases & Behaviour::HEARS_COLLISIONS)) return true;
    }
    return false;
}

}  // namespace

// A crowd body has no Box2D fixture, so it needs its own test. The static and foreign mirrors
// exist beside a fixture and are covered by the first one.
bool PhysicsWorld::InPhysics(const Collider& c) {
    return c.link_.fixture || c.link_.mirror == Collider::Link::CROWD_BODY;
}

// Creates the solver on first use, with a square area of 128 by 128 units centred on `around`;
// later calls ignore `around`. crowd_ has to be set before the masks and mirrors below, because
// UpdateCrowdMasks and MirrorInCrowd return at once without it.
crowd::CrowdWorld& PhysicsWorld::Crowd(Vector2 around) {
    if (crowd_) return *crowd_;
    crowd::WorldDef def;
    def.radius = Rigidbody::kCrowdMaxRadius;
    def.maxSpeed = Rigidbody::kCrowdMaxSpeed;
    def.threads = Physics::threadCount();
    def.boundsMin = around - Vector2(kAreaPad);
    def.boundsMax = around + Vector2(kAreaPad);
    crowd_ = std::make_unique<crowd::CrowdWorld>(def);
    UpdateCrowdMasks();
    // What is already in Box2D meets the crowd from now on.
    for (Collider* c : colliders_) {
        // The list can hold null slots. Colliders without a fixture have nothing to mirror.
        if (c && c->link_.fixture) MirrorInCrowd(*c);
    }
    return *crowd_;
}

void PhysicsWorld::UpdateCrowdMasks() {
    if (!crowd_) return;
    for (int layer = 0; layer < 32; ++layer)
        crowd_->SetLayerCollisionMask(layer, Physics::LayerCollisionMask(layer));
}

// Requests for growth add up in growMin_ and growMax_, so several bodies near the edge cost one
// SetBounds. With an area from -64 to 64, a point at x = 50 is past 64 - 16 = 48 and moves the
// upper edge to 50 + 64 = 114. With `now` the growth is applied here, otherwise StepCrowd applies
// it. Points that are not finite are ignored, as they would spoil the bounds.
void PhysicsWorld::KeepInCrowdArea(Vector2 p, bool now) {
    if (!crowd_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const crowd::WorldDef& d = crowd_->def();
    // Starts from the growth still pending, so a second request extends the first one instead of
    // replacing it.
    const Vector2 lo = growArea_ ? glm::min(growMin_, d.boundsMin) : d.boundsMin;
    const Vector2 hi = growArea_ ? glm::max(growMax_, d.boundsMax) : d.boundsMax;
    if (p.x < lo.x + kAreaEdge || p.y < lo.y + kAreaEdge || p.x > hi.x - kAreaEdge ||
        p.y > hi.y - kAreaEdge) {
        growMin_ = glm::min(lo, p - Vector2(kAreaPad));
        growMax_ = glm::max(hi, p + Vector2(kAreaPad));
        growArea_ = true;
    }
    if (now && growArea_) {
        growArea_ = false;
        crowd_->SetBounds(growMin_, growMax_);
    }
}

// ---- joining and leaving ----

bool PhysicsWorld::CrowdCandidate(const Collider& c) const {
    // Reads the built shape, not the collider's current settings, so builtShape has to be up to
    // date before the call; SyncCrowdCollider relies on this.
    const Collider::Link& l = c.link_;
    const Rigidbody* rb = l.host;
    if (!rb || c.isTrigger || !rb->freezeRotation || c.gameObject() != rb->gameObject()) return false;
    if (!rb->crowdBody && !Physics::IsCrowdLayer(rb->gameObject()->layer)) return false;
    // The solver holds one circle for each body, so this collider must be the only one its rigid
    // body owns.
    const std::vector<Collider*>& own = rb->link_.colliders;
    if (own.size() != 1 || own[0] != &c) return false;
    const Collider::PlanarShape& s = l.builtShape;
    return s.kind == Collider::PlanarShape::CIRCLE && s.centre == Vector2(0.f) && s.radius > 0.f &&
           s.radius <= Rigidbody::kCrowdMaxRadius;
}

// Expects a collider that passed CrowdCandidate: the host is dereferenced without a test. A
// position or velocity that is not finite returns false before anything has changed, so the body's
// Box2D side is still whole.
bool PhysicsWorld::JoinCrowd(Collider& c) {
    Collider::Link& l = c.link_;
    Rigidbody& rb = *l.host;
    Rigidbody::Link& bl = rb.link_;
    const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(bl.pos) || !finite(bl.velocity)) return false;
    // CrowdCandidate admits only circles centred on their body, so offset and angle are zero.
    l.bodyCentre = Vector2(0.f);
    l.bodyAngle = 0.f;
    l.bodyRadius = std::max(l.builtShape.radius, kMinSize);
    l.bodyHalf = Vector2(l.bodyRadius);
    bl.sweepRadius = l.bodyRadius;
    // The body's Box2D bodies carry no shapes: the crowd solver steps it from now on.
    DestroyBodies(rb);
    // The first body to join sets where the solver's area begins. For a solver that already
    // exists, the next call widens the area at once, so that it holds the position before the body
    // is created.
    crowd::CrowdWorld& cw = Crowd(bl.pos);
    KeepInCrowdArea(bl.pos, true);
    crowd::BodyDef def;
    def.position = bl.pos;
    def.radius = l.bodyRadius;
    def.velocity = bl.appliedKinematic ? Vector2(0.f) : bl.velocity;
    // The floor keeps a mass of zero or less out of the solver, while appliedMass below keeps the
    // value as it was set.
    def.mass = std::max(rb.mass, 1e-4f);
    def.kinematic = bl.appliedKinematic;
    def.layer = l.builtLayer;
    // Two crowd bodies touch all the time in a packed crowd: their pairs are reported only when one of
    // them has a behaviour that hears collisions when it joins.
    def.reportContacts = HearsCollisions(*rb.gameObject());
    // The queries use this key as the collider's id when two hits are equally near, so crowd
    // bodies and Box2D colliders sort by the same rule.
    def.orderKey = l.id;
    def.userData = reinterpret_cast<std::uintptr_t>(&c);
    bl.crowd = cw.CreateBody(def);
    bl.appliedMass = rb.mass;
    l.mirror = Collider::Link::CROWD_BODY;
    l.crowdIndex = bl.crowd.index;
    l.crowdGeneration = bl.crowd.generation;
    return true;
}

// Rebuilds the collider instead of moving it by hand. The loop ends after the first one, since a
// body joins with a single collider and the rebuild may change the link just tested.
void PhysicsWorld::LeaveCrowd(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    for (Collider* c : l.colliders) {
        if (c->link_.mirror != Collider::Link::CROWD_BODY) continue;
        DestroyFixture(*c);
        BuildFixture(*c);
        return;
    }
}

// Does nothing without a solver, without a fixture or when a mirror exists already, so repeated
// calls add no second mirror.
void PhysicsWorld::MirrorInCrowd(Collider& c) {
    Collider::Link& l = c.link_;
    if (!crowd_ || !l.fixture || l.mirror != Collider::Link::NONE) return;
    const b2Body* body = l.fixture->GetBody();
    const std::uintptr_t self = reinterpret_cast<std::uintptr_t>(&c);
    // Without a rigid body the shape is handed over once, in world coordinates; StepCrowd does not
    // refresh it.
    if (!l.host) {
        crowd::StaticDef def;
        const b2Vec2 centre = b2Mul(body->GetTransform(), b2Vec2(l.bodyCentre.x, l.bodyCentre.y));
        def.shape = l.builtShape.kind == Collider::PlanarShape::CIRCLE
                        ? crowd::Shape::Circle(FromB2(centre), l.bodyRadius)
                        : crowd::Shape::Box(FromB2(centre), l.bodyHalf, body->GetAngle() + l.bodyAngle);
        def.layer = l.builtLayer;
        def.isTrigger = l.builtTrigger;
        def.reportContacts = true;
        def.userData = self;
        const crowd::StaticId id = crowd_->CreateStatic(def);
        // A refused mirror leaves the state at NONE, so Unmirror has no handle to destroy.
        if (!id.valid()) return;
        l.mirror = Collider::Link::STATIC;
        l.crowdIndex = id.index;
        l.crowdGeneration = id.generation;
        return;
    }
    // With a rigid body the shape stays in the body's own frame, and StepCrowd supplies the body's
    // pose before each solver step.
    crowd::ForeignDef def;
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
    // StepCrowd reads the fixture of every collider in this list without a test, so the entry has
    // to go before the fixture does.
    foreign_.push_back(&c);
}

void PhysicsWorld::Unmirror(Collider& c) {
    Collider::Link& l = c.link_;
    // Has to run while l.mirror still holds its old value, which tells it which pairs belong to
    // the crowd.
    EndCrowdPairs(c);
    switch (l.mirror) {
        case Collider::Link::CROWD_BODY:
            if (Rigidbody* rb = l.host) {
                Rigidbody::Link& bl = rb->link_;
                crowd_->DestroyBody(bl.crowd);
                // JoinCrowd destroyed the Box2D bodies, so a body leaving the solver has none to
                // move it until one is made again.
                bl.crowd = {};
                // A dynamic body without colliders still moves, in Box2D.
                if (bl.world == this && !bl.appliedKinematic) SolidBody(*rb);
            }
            break;
        case Collider::Link::STATIC:
            crowd_->DestroyStatic({l.crowdIndex, l.crowdGeneration});
            break;
        case Collider::Link::FOREIGN:
            crowd_->DestroyForeign({l.crowdIndex, l.crowdGeneration});
            std::erase(foreign_, &c);
            break;
        case Collider::Link::NONE:
            break;
    }
    l.mirror = Collider::Link::NONE;
}

void PhysicsWorld::EndCrowdPairs(Collider& c) {
    // The solver forgets the contacts of what leaves it without events: its pairs end here, and the
    // exits go out with the next dispatch.
    if (c.link_.crowdPairs <= 0) return;
    // Every pair of a crowd body comes from the solver. A mirrored collider also has pairs of
    // Box2D's own, so for it only those with a crowd body on the other side end here.
    const bool own = c.link_.mirror == Collider::Link::CROWD_BODY;
    for (auto& [key, p] : pairs_) {
        if (p.a != &c && p.b != &c) continue;
        Collider* other = p.a == &c ? p.b : p.a;
        if (!own && other->link_.mirror != Collider::Link::CROWD_BODY) continue;
        // Both colliders count a touching pair. With three touching neighbours, each neighbour
        // loses one here and this collider's own count is set to zero after the loop.
        if (p.touching > 0) other->link_.crowdPairs -= 1;
        p.touching = 0;
        Queue(key, p);
    }
    c.link_.crowdPairs = 0;
}

// ---- syncing ----

void PhysicsWorld::SyncCrowdBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    crowd::CrowdWorld& cw = *crowd_;
    // These three are only recorded here; none of them is passed to the solver.
    l.appliedFreeze = rb.freezeRotation;
    l.appliedDrag = rb.drag;
    l.appliedAngularDrag = rb.angularDrag;
    // Compares with the mass the solver holds, which JoinCrowd may have raised to its floor. A
    // mass of zero or less leaves the solver's value alone.
    if (rb.mass != cw.Mass(l.crowd) && rb.mass > 0.f) cw.SetMass(l.crowd, rb.mass);
    l.appliedMass = rb.mass;
    // Becoming kinematic drops the velocity. Becoming dynamic marks it dirty, so that
    // PrepareCrowdMotion hands the stored velocity to the solver.
    if (rb.isKinematic != l.appliedKinematic) {
        l.appliedKinematic = rb.isKinematic;
        cw.SetKinematic(l.crowd, l.appliedKinematic);
        if (l.appliedKinematic) {
            l.velocity = Vector2(0.f);
            l.angularVelocity = 0.f;
        } else {
            l.velocityDirty = true;
        }
    }
    // A body that no longer asks for the crowd, or turns by contacts now, goes to Box2D (its collider's
    // changes are seen by SyncCrowdCollider).
    if (!rb.freezeRotation || (!rb.crowdBody && !Physics::IsCrowdLayer(rb.gameObject()->layer)))
        LeaveCrowd(rb);
}

bool PhysicsWorld::SyncCrowdCollider(Collider& c, const Vector3& scale) {
    // A crowd body that grows or shrinks keeps its place in the solver while it stays a crowd body.
    Collider::Link& l = c.link_;
    // Returns true while the collider remains a crowd body, and false, with builtShape as it was,
    // when it no longer qualifies.
    const Collider::PlanarShape shape = c.LocalShape(scale);
    if (shape == l.builtShape && !c.isTrigger) {
        if (c.gameObject()->layer != l.builtLayer) {
            l.builtLayer = c.gameObject()->layer;
            crowd_->SetLayer(l.host->link_.crowd, l.builtLayer);
        }
        return true;
    }
    // CrowdCandidate judges builtShape, so the new shape is put in place for the test and taken
    // back if it fails.
    const Collider::PlanarShape before = l.builtShape;
    l.builtShape = shape;
    if (c.isTrigger || !CrowdCandidate(c)) {
        l.builtShape = before;
        return false;
    }
    l.builtScale = scale;
    l.bodyRadius = std::max(shape.radius, kMinSize);
    l.bodyHalf = Vector2(l.bodyRadius);
    l.host->link_.sweepRadius = l.bodyRadius;
    // Resizing keeps the body's handle, so the index and generation in the link stay valid.
    crowd_->SetRadius(l.host->link_.crowd, l.bodyRadius);
    if (c.gameObject()->layer != l.builtLayer) {
        l.builtLayer = c.gameObject()->layer;
        crowd_->SetLayer(l.host->link_.crowd, l.builtLayer);
    }
    return true;
}

void PhysicsWorld::PrepareCrowdMotion(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    crowd::CrowdWorld& cw = *crowd_;
    // The teleport comes before stepStart is taken, so the jump does not count as travel of this
    // step.
    if (l.teleport) {
        l.teleport = false;
        TeleportBody(rb, l.pos, l.angle);
    }
    l.stepStart = l.pos;
    l.restoreSpeed = 0.f;
    // A kinematic body gets a target for the step. Its move flag stays set until
    // FinishCrowdMotion, and the area grows first so that the target lies inside it.
    if (l.appliedKinematic) {
        if (l.move) {
            KeepInCrowdArea(l.moveTarget, true);
            cw.MoveBody(l.crowd, l.moveTarget);
        }
        return;
    }
    // For a dynamic crowd body a requested move is a jump, so stepStart is taken again afterwards.
    if (l.move) {
        l.move = false;
        TeleportBody(rb, l.moveTarget, l.angle);
        l.stepStart = l.pos;
    }
    // The turn is not sent to the solver. poseDirty makes FinishCrowdMotion write the pose back
    // even if the position stays the same.
    if (l.turn) {
        l.turn = false;
        l.angle = l.turnTarget;
        l.poseDirty = true;
    }
    const float dt = Time::fixedDeltaTime();
    // Force 10 on mass 2 with acceleration 1 and a step of 0.02 adds (5 + 1) * 0.02 = 0.12 to the
    // velocity. Both are then cleared, so they act for one step.
    if (l.force != Vector2(0.f) || l.acceleration != Vector2(0.f)) {
        l.velocity += (l.force / std::max(rb.mass, 1e-4f) + l.acceleration) * dt;
        l.force = Vector2(0.f);
        l.acceleration = Vector2(0.f);
        l.velocityDirty = true;
    }
    // Sent only after a change, since the solver otherwise carries the velocity on from its last
    // step.
    if (l.velocityDirty) {
        l.velocityDirty = false;
        cw.SetVelocity(l.crowd, l.velocity);
    }
}

void PhysicsWorld::FinishCrowdMotion(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    const crowd::CrowdWorld& cw = *crowd_;
    const Vector2 before = l.pos;
    const float beforeAngle = l.angle;
    if (l.appliedKinematic) {
        l.move = false;
        if (l.turn) {
            l.turn = false;
            l.angle = l.turnTarget;
        }
        // Only the position is read back for a kinematic body.
        l.pos = cw.Position(l.crowd);
    } else {
        // Takes the velocity as well, so forces added before the next step build on what the
        // solver left.
        cw.GetState(l.crowd, l.pos, l.velocity);
    }
    // Bodies at rest skip the write-back. Growth of the area is only noted here, and the next
    // StepCrowd applies it once for all bodies.
    if (l.poseDirty || l.pos != before || l.angle != beforeAngle) {
        KeepInCrowdArea(l.pos, false);
        WriteBack(rb);
    }
    l.poseDirty = false;
}

// ---- the step ----

void PhysicsWorld::StepCrowd(float dt) {
    if (!crowd_) return;
    crowd::CrowdWorld& cw = *crowd_;
    cw.SetThreadCount(Physics::threadCount());
    if (growArea_) {
        growArea_ = false;
        cw.SetBounds(growMin_, growMax_);
    }
    // Poses and velocities must go in before the step, and the impulses are read after it.
    for (Collider* c : foreign_) {
        const Collider::Link& l = c->link_;
        const b2Body* b = l.fixture->GetBody();
        // Only the host's dynamic solid body is given its mass; every other foreign collider is
        // passed with mass 0.
        const bool movable = l.host && b == l.host->link_.solid && b->GetType() == b2_dynamicBody;
        cw.SetForeignState({l.crowdIndex, l.crowdGeneration}, FromB2(b->GetPosition()), b->GetAngle(),
                           FromB2(b->GetLinearVelocity()), movable ? std::max(l.host->mass, 1e-4f) : 0.f);
    }
    cw.Step(dt);
    // What the crowd pushed into Box2D bodies moves them in Box2D's step.
    for (Collider* c : foreign_) {
        const Collider::Link& l = c->link_;
        const Vector2 impulse = cw.ForeignImpulse({l.crowdIndex, l.crowdGeneration});
        // The last argument wakes the body, so a zero impulse is skipped to let sleeping bodies
        // sleep.
        if (impulse != Vector2(0.f))
            l.fixture->GetBody()->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    }
}

// ---- queries ----

void PhysicsWorld::AddCrowdOverlaps(const Vector2& centre, float radius, std::uint32_t layerMask,
                                    std::size_t max) {
    // Replaces the contents of crowdOverlaps_, which OverlapCircle and SweepCrowd share. A result
    // as long as `max` may have been cut off, and callers test for that. Needs an existing solver.
    crowdOverlaps_.resize(max);
    const int n = crowd_->OverlapCircle(centre, radius, layerMask, crowdOverlaps_);
    crowdOverlaps_.resize(static_cast<std::size_t>(n));
}

void PhysicsWorld::SweepCrowd(Collider& c, const Vector2& start, const Vector2& end, float reach) {
    // Crowd bodies near the path, then the exact distance from each centre to the path.
    const Vector2 mid = 0.5f * (start + end);
    // A circle around the middle of the path covers the whole sweep: a path of length 6 with reach
    // 1 gives radius 3 + 1 = 4.
    const float half = 0.5f * glm::length(end - start);
    const std::uint32_t mask = Physics::LayerCollisionMask(c.link_.builtLayer);
    // Asks with room for 64, then 256, then 1024 and so on, until the answer does not fill the
    // buffer.
    std::size_t max = 64;
    for (;;) {
        AddCrowdOverlaps(mid, half + reach, mask, max);
        if (crowdOverlaps_.size() < max) break;
        max *= 4;
    }
    const Vector2 d = end - start;
    const float len2 = glm::dot(d, d);
    for (const crowd::OverlapHit& h : crowdOverlaps_) {
        Collider* other = ColliderAt(crowd_->UserData(h.body));
        if (!other || other == &c) continue;
        const Vector2 p = crowd_->Position(h.body);
        // Nearest point of the path, as a share of its length. For a path from (0, 0) to (10, 0)
        // and a body at (12, 1), 1.2 is clamped to 1 and the offset is (2, 1). Its square, 5, is
        // within a combined radius of 2.5, whose square is 6.25. A path without length uses its
        // start and avoids dividing by zero.
        const float t = len2 > 0.f ? std::clamp(glm::dot(p - start, d) / len2, 0.f, 1.f) : 0.f;
        const float r = reach + other->link_.bodyRadius;
        const Vector2 off = p - (start + d * t);
        if (glm::dot(off, off) > r * r) continue;
        Pair& pair = TouchPair(c, *other);
        pair.sweptStep = step_;
        const std::uint64_t key = PairKey(c, *other);
        Queue(key, pair);
        swept_.push_back(key);
    }
}

std::size_t PhysicsWorld::crowdBodyCount() const {
    // Zero without a solver; asking does not create one.
    return crowd_ ? crowd_->bodyCount() : 0;
}

std::uint64_t PhysicsWorld::crowdStateHash() const {
    return crowd_ ? crowd_->StateHash() : 0;
}

}  // namespace engine
