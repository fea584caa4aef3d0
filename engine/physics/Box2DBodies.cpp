/*
 * Mirrors the engine's rigid bodies and colliders in a Box2D world and moves them through a fixed
 * step. A Rigidbody owns up to two Box2D bodies, a solid and a sensor one, each made when first
 * needed; a collider without a host gets a body of its own. For a step, PrepareMotion writes the
 * link's state into Box2D, Step solves, and FinishMotion reads the result back; both run the
 * shared BodyMotion sequence, which calls the hooks near the end. Moves too long for Box2D are
 * made as teleports and noted in sweeps_.
 */
#include "engine/physics/Box2DBodies.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/BodyMotion.h"
#include "engine/physics/Box2DRelay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D's cap on one step's motion (b2_maxTranslation).
constexpr float kMaxStepMotion = 2.f;
// Kinematic moves longer than this are teleports, clear of rounding near the cap.
constexpr float kMaxKinematicMove = 1.99f;
// A zero radius or half extent is raised to this, so that a flat collider still gives Box2D a
// shape with an area.
constexpr float kMinSize = 1e-3f;

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Counterclockwise for a positive angle: (1, 0) turned by a quarter gives (0, 1).
Vector2 Rotate(const Vector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// The world has no gravity of its own, and Box2D's continuous collision is off: LimitMotion and
// StopAtSurface cast rays for fast bodies instead. queries_ is built from *world_, so world_ has
// to be declared before it.
Box2DBodies::Box2DBodies(ContactPairs& pairs)
    : world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))),
      relay_(std::make_unique<Box2DRelay>(pairs)),
      queries_(*world_, pairs) {
    world_->SetContinuousPhysics(false);
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(relay_.get());
}

Box2DBodies::~Box2DBodies() { world_->SetContactListener(nullptr); }

// ---- rigid bodies ----

b2Body* Box2DBodies::SolidBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.solid) return l.solid;
    b2BodyDef def;
    def.type = l.appliedKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(l.pos);
    def.angle = l.angle;
    def.fixedRotation = l.appliedFreeze;
    def.linearDamping = l.appliedDrag;
    def.angularDamping = l.appliedAngularDrag;
    // A kinematic body starts at rest, as PrepareKinematic sets its velocity for each step.
    if (!l.appliedKinematic) {
        def.linearVelocity = ToB2(l.velocity);
        def.angularVelocity = l.angularVelocity;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    l.solid = world_->CreateBody(&def);
    ApplyMass(rb);
    return l.solid;
}

b2Body* Box2DBodies::SensorBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.sensor) return l.sensor;
    // A dynamic body that carries only sensors moves like a kinematic one, and Box2D pairs it with static
    // and kinematic bodies.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(l.pos);
    def.angle = l.angle;
    // Contacts cannot turn the body; it still follows the angular velocity that PrepareKinematic
    // gives it.
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0.f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    l.sensor = world_->CreateBody(&def);
    return l.sensor;
}

// Box2D frees a body's fixtures along with it, so the hosted colliders must have passed through
// DestroyFixture before, or their links would point at freed fixtures. A second call does nothing.
void Box2DBodies::DestroyBodies(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.solid) world_->DestroyBody(l.solid);
    if (l.sensor) world_->DestroyBody(l.sensor);
    l.solid = nullptr;
    l.sensor = nullptr;
}

// Lets Box2D compute the mass data from the shapes, then scales the inertia to the wanted mass:
// shapes that weigh 2 on a body of mass 10 get five times their inertia, about the same centre. It
// has to run again whenever the solid body's fixtures change.
void Box2DBodies::ApplyMass(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    l.appliedMass = rb.mass;
    if (!l.solid || l.solid->GetType() != b2_dynamicBody) return;
    // Shapes give the centre of mass and the inertia's distribution; the mass is the body's own.
    l.solid->ResetMassData();
    b2MassData md;
    l.solid->GetMassData(&md);
    // The same floor as in BodyMotion::Prepare, where the force is divided by the mass.
    const float mass = std::max(rb.mass, 1e-4f);
    bool hasSolid = false;
    for (const b2Fixture* f = l.solid->GetFixtureList(); f; f = f->GetNext()) hasSolid |= !f->IsSensor();
    // Without a solid fixture there is no shape mass to scale by, so the body becomes a point mass
    // at its origin with no inertia.
    if (hasSolid && md.mass > 0.f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = mass;
    l.solid->SetMassData(&md);
}

void Box2DBodies::ApplyDamping(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (!l.solid) return;
    // Box2D owns the angle again once the body may turn: it gets the engine's.
    if (!l.appliedFreeze && l.solid->GetAngle() != l.angle)
        l.solid->SetTransform(l.solid->GetPosition(), l.angle);
    l.solid->SetFixedRotation(l.appliedFreeze);
    l.solid->SetLinearDamping(l.appliedDrag);
    l.solid->SetAngularDamping(l.appliedAngularDrag);
}

// ---- colliders ----

void Box2DBodies::UseLayer(int layer) {
    // A shift by 32 or more is undefined, so layers outside the mask are ignored.
    if (layer < 0 || layer >= 32) return;
    const std::uint32_t bit = 1u << layer;
    if (usedLayers_ & bit) return;
    usedLayers_ |= bit;
    // Raised only for a layer seen for the first time, since that is what can change the answer of
    // PairsAsSensor for colliders already built.
    layersGrew_ = true;
}

bool Box2DBodies::PairsAsSensor(const Collider& c) const {
    // A static trigger rides on a dynamic sensor body so that Box2D pairs it with every body type. Box2D
    // solves every awake dynamic body each step, so a trigger whose layer collides with no layer any
    // collider of this world was ever on (one found only by queries, like a ground tile's zone) stays on
    // a static body until such a layer turns up.
    return c.isTrigger && (Physics::LayerCollisionMask(c.gameObject()->layer) & usedLayers_) != 0;
}

// True when the collider's own body has a type that PairsAsSensor no longer asks for, as when a
// new layer turns a query-only trigger into one that must pair. A hosted collider has no own body
// and so is not stale.
bool Box2DBodies::Stale(const Collider& c) const {
    const b2Body* own = c.link_.ownBody;
    return own && (own->GetType() == b2_dynamicBody) != PairsAsSensor(c);
}

// Chooses the body, places the shape in that body's frame, makes the fixture, then refreshes what
// the host derives from its fixtures. The link's host and builtShape must be set before, and an
// earlier fixture must be gone, because its pointer is overwritten here.
void Box2DBodies::BuildFixture(Collider& c, const Vector3& wp, const Quaternion& wq) {
    Collider::Link& l = c.link_;
    const Collider::PlanarShape& shape = l.builtShape;
    Vector2 offset{0.f};
    float relAngle = 0.f;
    b2Body* body = nullptr;
    if (Rigidbody* rb = l.host) {
        Rigidbody::Link& bl = rb->link_;
        // Box2D pairs two bodies only when at least one is dynamic, so a kinematic host's triggers
        // go to its dynamic sensor body. A dynamic host carries them on the solid one.
        body = c.isTrigger && bl.appliedKinematic ? SensorBody(*rb) : SolidBody(*rb);
        // A turn-free body may carry a stale Box2D angle (see PhysicsWorld::SyncBody): the new shape is
        // placed against the body's own angle.
        if (body->GetAngle() != bl.angle) body->SetTransform(body->GetPosition(), bl.angle);
        if (c.gameObject() != rb->gameObject()) {
            // Brings the world offset into the body's frame: with the body at (2, 0) turned by a
            // quarter and the collider at (2, 1), the difference (0, 1) turns back to (1, 0).
            offset = Rotate(Vector2(wp.x, wp.z) - bl.pos, -bl.angle);
            relAngle = BodyMotion::WrapAngle(BodyMotion::PlaneAngle(wq) - bl.angle);
        }
    } else {
        b2BodyDef def;
        def.type = PairsAsSensor(c) ? b2_dynamicBody : b2_staticBody;
        // The engine's x and z are Box2D's x and y; the height is dropped.
        def.position.Set(wp.x, wp.z);
        def.angle = BodyMotion::PlaneAngle(wq);
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0.f;
        l.ownBody = world_->CreateBody(&def);
        l.seenPosition = wp;
        l.seenRotation = wq;
        body = l.ownBody;
    }

    l.bodyCentre = offset + Rotate(shape.centre, relAngle);
    l.bodyAngle = relAngle;
    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    // Triggers weigh nothing, so they leave the mass data alone.
    def.density = c.isTrigger ? 0.f : 1.f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape box;
    if (shape.kind == Collider::PlanarShape::CIRCLE) {
        l.bodyRadius = std::max(shape.radius, kMinSize);
        l.bodyHalf = Vector2(l.bodyRadius);
        circle.m_p = ToB2(l.bodyCentre);
        circle.m_radius = l.bodyRadius;
        def.shape = &circle;
    } else {
        l.bodyHalf = glm::max(shape.halfExtents, Vector2(kMinSize));
        // For a box this is the radius of the largest circle inside it, which the sweeps below use
        // as the body's thickness.
        l.bodyRadius = std::min(l.bodyHalf.x, l.bodyHalf.y);
        box.SetAsBox(l.bodyHalf.x, l.bodyHalf.y, ToB2(l.bodyCentre), relAngle);
        def.shape = &box;
    }
    l.fixture = body->CreateFixture(&def);
    body->SetAwake(true);

    if (Rigidbody* rb = l.host) {
        Rigidbody::Link& bl = rb->link_;
        if (body == bl.solid) ApplyMass(*rb);
        // The smallest radius among the host's solid fixtures: 0.5 and 0.3 give 0.3. Zero means
        // none, and ReadDynamic then skips StopAtSurface.
        bl.sweepRadius = 0.f;
        for (const Collider* hc : bl.colliders) {
            if (!hc->link_.fixture || hc->link_.builtTrigger) continue;
            const float r = hc->link_.bodyRadius;
            bl.sweepRadius = bl.sweepRadius == 0.f ? r : std::min(bl.sweepRadius, r);
        }
    }
}

// The body is fetched while the fixture still exists, and the host's mass is worked out again only
// if the fixture sat on its solid body. With nothing built, both parts are skipped.
void Box2DBodies::DestroyFixture(Collider& c) {
    Collider::Link& l = c.link_;
    if (l.fixture) {
        b2Fixture* fixture = l.fixture;
        b2Body* body = fixture->GetBody();
        body->DestroyFixture(fixture);
        l.fixture = nullptr;
        if (l.host && body == l.host->link_.solid) ApplyMass(*l.host);
    }
    if (l.ownBody) {
        world_->DestroyBody(l.ownBody);
        l.ownBody = nullptr;
    }
}

void Box2DBodies::Refilter(Collider& c) { c.link_.fixture->Refilter(); }

// Moves nothing: a body is set to the pose it already has, because SetTransform makes Box2D search
// for new pairs when the next step starts. Any body serves, so the first one is taken.
void Box2DBodies::FindNewContactsThisStep() {
    if (b2Body* b = world_->GetBodyList()) b->SetTransform(b->GetPosition(), b->GetAngle());
}

// The caller stores the new pose in seenPosition and seenRotation first. Only a collider without a
// host has the body this needs.
void Box2DBodies::MoveStatic(Collider& c) {
    Collider::Link& l = c.link_;
    l.ownBody->SetTransform(b2Vec2(l.seenPosition.x, l.seenPosition.z),
                            BodyMotion::PlaneAngle(l.seenRotation));
    l.ownBody->SetAwake(true);
}

// The way back from BuildFixture's local placement: a body at (2, 0) turned by a quarter, with
// bodyCentre (1, 0), gives (2, 1). The fixture must exist.
void Box2DBodies::Placement(const Collider& c, Vector2& centre, float& angle) const {
    const Collider::Link& l = c.link_;
    const b2Body* body = l.fixture->GetBody();
    centre = FromB2(b2Mul(body->GetTransform(), b2Vec2(l.bodyCentre.x, l.bodyCentre.y)));
    angle = body->GetAngle() + l.bodyAngle;
}

void Box2DBodies::CarrierState(const Collider& c, Vector2& position, float& angle, Vector2& velocity,
                               bool& movable) const {
    const Collider::Link& l = c.link_;
    const b2Body* b = l.fixture->GetBody();
    movable = l.host && b == l.host->link_.solid && b->GetType() == b2_dynamicBody;
    position = FromB2(b->GetPosition());
    angle = b->GetAngle();
    velocity = FromB2(b->GetLinearVelocity());
}

// Box2D ignores the impulse on a body that is not dynamic; the flag wakes a sleeping one.
void Box2DBodies::Push(const Collider& c, const Vector2& impulse) {
    c.link_.fixture->GetBody()->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

// ---- the step ----

void Box2DBodies::Step(float dt) { world_->Step(dt, kVelocityIterations, kPositionIterations); }

std::size_t Box2DBodies::touchingContactCount() const {
    std::size_t n = 0;
    // Box2D also lists pairs whose bounding boxes merely overlap, so only the touching ones count.
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

// ---- motion ----

void Box2DBodies::StopAtSurface(Rigidbody& rb, b2Vec2& p, b2Vec2& v) {
    Rigidbody::Link& l = rb.link_;
    const Vector2 from = l.stepStart;
    const Vector2 d = FromB2(p) - from;
    // 0.0625 is a quarter squared: with a sweep radius of 0.4, a step of 0.1 or less skips the
    // ray.
    if (glm::dot(d, d) > 0.0625f * l.sweepRadius * l.sweepRadius) {
        Vector2 n{0.f};
        const bool dynamicToo = rb.collisionDetectionMode != CollisionDetectionMode::Continuous;
        const float f = queries_.SolidRayFraction(rb, from, from + d, dynamicToo, &n);
        if (f < 1.f) {
            // The centre crossed a surface during the step: put the body back on the near side.
            b2Body* b = l.solid;
            // From x = 0 with a step of 1, a wall at 0.6 and a radius of 0.3, f is 0.6 and the
            // centre ends at 0.6 - 0.3 = 0.3.
            p = ToB2(from + d * f + n * l.sweepRadius);
            b->SetTransform(p, b->GetAngle());
            // Takes away only the part of the velocity that points into the surface: (5, 2)
            // against the normal (-1, 0) leaves (0, 2), so the body slides on.
            const float into = b2Dot(v, ToB2(n));
            if (into < 0.f) v -= into * ToB2(n);
            b->SetLinearVelocity(v);
        }
    }
}

inline void Box2DBodies::Place(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    for (b2Body* b : {l.solid, l.sensor}) {
        if (!b) continue;
        b->SetTransform(ToB2(l.pos), l.angle);
        b->SetAwake(true);
    }
}

inline void Box2DBodies::Turn(Rigidbody& rb) { Place(rb); }

inline void Box2DBodies::PushVelocity(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    l.solid->SetLinearVelocity(ToB2(l.velocity));
    l.solid->SetAngularVelocity(l.angularVelocity);
    l.solid->SetAwake(true);
}

inline void Box2DBodies::PrepareKinematic(Rigidbody& rb, float dt) {
    Rigidbody::Link& l = rb.link_;
    float w = 0.f;
    // Wrapping picks the short way round: from 3 to -3 radians is a turn of about 0.28, not -6.
    if (l.turn) w = BodyMotion::WrapAngle(l.turnTarget - l.angle) / dt;
    bool moving = false;
    if (l.move) {
        const Vector2 d = l.moveTarget - l.pos;
        if (glm::length(d) > kMaxKinematicMove) {
            BodyMotion::Teleport(*this, rb, l.moveTarget, l.angle);
            sweeps_.push_back({&rb, l.stepStart, l.moveTarget});
            // With the flag cleared, ReadKinematic keeps the pose that the teleport has set.
            l.move = false;
        } else {
            moving = true;
        }
    }
    for (b2Body* b : {l.solid, l.sensor}) {
        if (!b) continue;
        // Measured from the body's own position rather than the link's, so rounding left by an
        // earlier step does not add up.
        const b2Vec2 v = moving ? (1.f / dt) * (ToB2(l.moveTarget) - b->GetPosition()) : b2Vec2(0.f, 0.f);
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        if (moving || w != 0.f) b->SetAwake(true);
    }
}

inline void Box2DBodies::LimitMotion(Rigidbody& rb, float dt) {
    Rigidbody::Link& l = rb.link_;
    const Vector2 v = FromB2(l.solid->GetLinearVelocity());
    const float speed = glm::length(v);
    if (speed * dt <= kMaxStepMotion) return;
    // Faster than Box2D moves a body: make the motion beyond the cap first, stopping in front of the first
    // solid collider on the way; Box2D moves and collides the rest.
    const Vector2 dir = v / speed;
    const float excess = speed * dt - kMaxStepMotion;
    // The ray is longer by the radius, so a wall just past the excess still counts. Speed 200 at
    // dt 0.02 is 4 units, an excess of 2; with radius 0.5 the reach is 2.5, and a hit at 0.6 of it
    // allows 1.5 - 0.5 = 1.
    const float reach = excess + l.sweepRadius;
    const float f = queries_.SolidRayFraction(rb, l.pos, l.pos + dir * reach, true, nullptr);
    float travel = excess;
    if (f < 1.f) {
        travel = std::max(0.f, f * reach - l.sweepRadius);
    } else {
        // Box2D will cut the velocity to its cap, so the full speed is kept for ReadDynamic, but
        // only when the way was free.
        l.restoreSpeed = speed;
    }
    const Vector2 to = l.pos + dir * travel;
    sweeps_.push_back({&rb, l.pos, to});
    BodyMotion::Teleport(*this, rb, to, l.angle);
    // StopAtSurface then tests only the stretch that Box2D itself moves.
    l.stepStart = l.pos;
}

inline void Box2DBodies::ReadKinematic(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    // The exact target is taken instead of Box2D's rounded position.
    if (l.move) l.pos = l.moveTarget;
    for (b2Body* b : {l.solid, l.sensor}) {
        if (!b) continue;
        b->SetLinearVelocity(b2Vec2(0.f, 0.f));
        b->SetAngularVelocity(0.f);
    }
}

inline void Box2DBodies::ReadDynamic(Rigidbody& rb, float dt) {
    Rigidbody::Link& l = rb.link_;
    b2Body* b = l.solid;
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    if (l.restoreSpeed > 0.f) {
        const float s = v.Length();
        // At dt 0.02 the cap is a speed of 100. A body still at 99.9 or more gets its full speed
        // back; a slower one was braked during the step and keeps what Box2D left it.
        if (s >= 0.999f * kMaxStepMotion / dt) {
            v *= l.restoreSpeed / s;
            b->SetLinearVelocity(v);
        }
    }
    if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete && l.sweepRadius > 0.f)
        StopAtSurface(rb, p, v);
    l.velocity = FromB2(v);
    l.angularVelocity = b->GetAngularVelocity();
    l.pos = FromB2(p);
    // A frozen body's angle belongs to the link, and Box2D's copy may be out of date.
    if (!l.appliedFreeze) l.angle = b->GetAngle();
}

void Box2DBodies::PrepareMotion(Rigidbody& rb, float dt) { BodyMotion::Prepare(*this, rb, dt); }

bool Box2DBodies::FinishMotion(Rigidbody& rb, float dt) { return BodyMotion::Finish(*this, rb, dt); }

// Also marks the pose dirty, so the next FinishMotion reports a move even if the step changes
// nothing.
void Box2DBodies::Teleport(Rigidbody& rb, const Vector2& pos, float angle) {
    BodyMotion::Teleport(*this, rb, pos, angle);
}

}  // namespace engine
