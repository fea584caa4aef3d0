#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D's cap on one step's motion (b2_maxTranslation).
constexpr float kMaxStepMotion = 2.f;
// Kinematic moves longer than this are teleports, clear of rounding near the cap.
constexpr float kMaxKinematicMove = 1.99f;
constexpr float kMinSize = 1e-3f;

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Box2D angle of an engine rotation: its turn about the vertical axis, sign flipped.
float B2Angle(const Quaternion& q) {
    const Vector3 f = q * Vec3::forward;
    return -std::atan2(f.x, f.z);
}

Vector2 Rotate(const Vector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float WrapAngle(float a) {
    while (a > b2_pi)
        a -= 2.f * b2_pi;
    while (a < -b2_pi)
        a += 2.f * b2_pi;
    return a;
}

}  // namespace

// ---- joining and leaving ----

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    l.world = this;
    l.built = false;
    l.index = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&rb);
    Watch(rb);
    // Colliders at or below the body move onto it at the next step.
    below_.clear();
    rb.gameObject()->GetComponentsInChildren(below_);
    for (Collider* c : below_) {
        if (c->link_.world == this) c->link_.hostDirty = true;
    }
    below_.clear();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.world != this) return;
    for (Collider* c : l.colliders) {
        DestroyFixture(*c);
        c->link_.host = nullptr;
        c->link_.hostDirty = true;
    }
    l.colliders.clear();
    DestroyBodies(rb);
    bodies_[static_cast<std::size_t>(l.index)] = nullptr;
    ++holes_;
    l.world = nullptr;
    l.index = -1;
    l.built = false;
    l.velocity = Vector2(0.f);
    l.angularVelocity = 0.f;
    l.force = Vector2(0.f);
    l.acceleration = Vector2(0.f);
    l.velocityDirty = l.teleport = l.move = l.turn = false;
    rb.transform()->RemoveWatcher(rb);
    if (!stepping_) Dispatch();
}

void PhysicsWorld::AddCollider(Collider& c) {
    Collider::Link& l = c.link_;
    l.world = this;
    if (l.id == 0) l.id = nextId_++;
    l.hostDirty = true;
    l.host = nullptr;
    l.index = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
    Watch(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    Collider::Link& l = c.link_;
    if (l.world != this) return;
    DestroyFixture(c);
    if (l.host) std::erase(l.host->link_.colliders, &c);
    l.host = nullptr;
    colliders_[static_cast<std::size_t>(l.index)] = nullptr;
    ++holes_;
    l.world = nullptr;
    l.index = -1;
    c.transform()->RemoveWatcher(c);
    // Pairs that only a sweep made are not known to Box2D: queue them for their exits.
    for (std::uint64_t key : swept_) {
        if (Pair* p = FindPair(key); p && (p->a == &c || p->b == &c)) Queue(key, *p);
    }
    if (!stepping_) Dispatch();
}

// ---- Box2D bodies and fixtures ----

b2Body* PhysicsWorld::SolidBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.solid) return l.solid;
    b2BodyDef def;
    def.type = l.appliedKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(l.pos);
    def.angle = l.angle;
    def.fixedRotation = l.appliedFreeze;
    def.linearDamping = l.appliedDrag;
    def.angularDamping = l.appliedAngularDrag;
    if (!l.appliedKinematic) {
        def.linearVelocity = ToB2(l.velocity);
        def.angularVelocity = l.angularVelocity;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    l.solid = world_->CreateBody(&def);
    ApplyMass(rb);
    return l.solid;
}

b2Body* PhysicsWorld::SensorBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.sensor) return l.sensor;
    // A dynamic body that carries only sensors moves like a kinematic one, and Box2D pairs it with static
    // and kinematic bodies.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(l.pos);
    def.angle = l.angle;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0.f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    l.sensor = world_->CreateBody(&def);
    return l.sensor;
}

void PhysicsWorld::DestroyBodies(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    if (l.solid) world_->DestroyBody(l.solid);
    if (l.sensor) world_->DestroyBody(l.sensor);
    l.solid = nullptr;
    l.sensor = nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    l.appliedMass = rb.mass;
    if (l.crowd.valid()) crowd_->SetMass(l.crowd, std::max(rb.mass, 1e-4f));
    if (!l.solid || l.solid->GetType() != b2_dynamicBody) return;
    // Shapes give the centre of mass and the inertia's distribution; the mass is the body's own.
    l.solid->ResetMassData();
    b2MassData md;
    l.solid->GetMassData(&md);
    const float mass = std::max(rb.mass, 1e-4f);
    bool hasSolid = false;
    for (const b2Fixture* f = l.solid->GetFixtureList(); f; f = f->GetNext())
        hasSolid |= !f->IsSensor();
    if (hasSolid && md.mass > 0.f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = mass;
    l.solid->SetMassData(&md);
}

void PhysicsWorld::BuildFixture(Collider& c) {
    Collider::Link& l = c.link_;
    GameObject* go = c.gameObject();
    const Transform& t = go->transform();
    l.builtScale = t.lossyScale();
    l.transformDirty = false;
    const Collider::PlanarShape shape = c.LocalShape(l.builtScale);
    const Vector3 wp = t.position();
    const Quaternion wq = t.rotation();
    l.builtShape = shape;
    l.builtTrigger = c.isTrigger;
    l.builtLayer = go->layer;
    UseLayer(go->layer);
    if (Rigidbody* rb = l.host) {
        std::vector<Collider*>& own = rb->link_.colliders;
        if (std::find(own.begin(), own.end(), &c) == own.end()) own.push_back(&c);
        if (CrowdCandidate(c) && JoinCrowd(c)) return;
        if (rb->link_.crowd.valid()) LeaveCrowd(*rb);
    }

    Vector2 offset{0.f};
    float relAngle = 0.f;
    b2Body* body = nullptr;
    if (Rigidbody* rb = l.host) {
        Rigidbody::Link& bl = rb->link_;
        body = c.isTrigger && bl.appliedKinematic ? SensorBody(*rb) : SolidBody(*rb);
        // A turn-free body may carry a stale Box2D angle (see SyncBody): the new shape is placed against
        // the body's own angle.
        if (body->GetAngle() != bl.angle) body->SetTransform(body->GetPosition(), bl.angle);
        if (go != rb->gameObject()) {
            offset = Rotate(Vector2(wp.x, wp.z) - bl.pos, -bl.angle);
            relAngle = WrapAngle(B2Angle(wq) - bl.angle);
        }
    } else {
        b2BodyDef def;
        def.type = PairsAsSensor(c) ? b2_dynamicBody : b2_staticBody;
        def.position.Set(wp.x, wp.z);
        def.angle = B2Angle(wq);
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
        l.bodyRadius = std::min(l.bodyHalf.x, l.bodyHalf.y);
        box.SetAsBox(l.bodyHalf.x, l.bodyHalf.y, ToB2(l.bodyCentre), relAngle);
        def.shape = &box;
    }
    l.fixture = body->CreateFixture(&def);
    body->SetAwake(true);

    if (crowd_) MirrorInCrowd(c);
    if (Rigidbody* rb = l.host) {
        Rigidbody::Link& bl = rb->link_;
        if (body == bl.solid) ApplyMass(*rb);
        bl.sweepRadius = 0.f;
        for (const Collider* hc : bl.colliders) {
            if (!hc->link_.fixture || hc->link_.builtTrigger) continue;
            const float r = hc->link_.bodyRadius;
            bl.sweepRadius = bl.sweepRadius == 0.f ? r : std::min(bl.sweepRadius, r);
        }
    }
}

void PhysicsWorld::UseLayer(int layer) {
    if (layer < 0 || layer >= 32) return;
    const std::uint32_t bit = 1u << layer;
    if (usedLayers_ & bit) return;
    usedLayers_ |= bit;
    layersGrew_ = true;
}

bool PhysicsWorld::PairsAsSensor(const Collider& c) const {
    // A static trigger rides on a dynamic sensor body so that Box2D pairs it with every body type. Box2D
    // solves every awake dynamic body each step, so a trigger whose layer collides with no layer any
    // collider of this world was ever on (one found only by queries, like a ground tile's zone) stays on
    // a static body until such a layer turns up.
    return c.isTrigger && (Physics::LayerCollisionMask(c.gameObject()->layer) & usedLayers_) != 0;
}

bool PhysicsWorld::RebuildIfStale(Collider& c) {
    const b2Body* own = c.link_.ownBody;
    if (!own || (own->GetType() == b2_dynamicBody) == PairsAsSensor(c)) return false;
    DestroyFixture(c);
    BuildFixture(c);
    return true;
}

void PhysicsWorld::DestroyFixture(Collider& c) {
    Collider::Link& l = c.link_;
    if (l.mirror != Collider::Link::NONE) Unmirror(c);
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

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    for (Collider* c : l.colliders) {
        DestroyFixture(*c);
        c->link_.hostDirty = true;
    }
    DestroyBodies(rb);
    l.appliedKinematic = rb.isKinematic;
    if (l.appliedKinematic) {
        l.velocity = Vector2(0.f);
        l.angularVelocity = 0.f;
    } else {
        SolidBody(rb);
    }
}

bool PhysicsWorld::TurnFree(const Rigidbody& rb) {
    const Rigidbody::Link& l = rb.link_;
    if (!l.appliedFreeze) return false;
    // A crowd body is a centred circle.
    if (l.crowd.valid()) return true;
    for (const Collider* c : l.colliders) {
        const Collider::Link& cl = c->link_;
        const bool centredCircle =
            cl.builtShape.kind == Collider::PlanarShape::CIRCLE && cl.bodyCentre == Vector2(0.f);
        if (cl.fixture && !centredCircle) return false;
    }
    return true;
}

void PhysicsWorld::TeleportBody(Rigidbody& rb, const Vector2& pos, float angle) {
    Rigidbody::Link& l = rb.link_;
    l.pos = pos;
    l.angle = angle;
    l.poseDirty = true;
    if (l.crowd.valid()) {
        KeepInCrowdArea(pos, true);
        crowd_->SetPosition(l.crowd, pos);
    }
    for (b2Body* b : {l.solid, l.sensor}) {
        if (!b) continue;
        b->SetTransform(ToB2(pos), angle);
        b->SetAwake(true);
    }
}

// ---- the step ----

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodies_[i]->link_.index = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        colliders_[i]->link_.index = static_cast<std::int32_t>(i);
    holes_ = 0;
}

void PhysicsWorld::RefilterAll() {
    for (Collider* c : colliders_) {
        if (c && c->link_.fixture && !RebuildIfStale(*c)) c->link_.fixture->Refilter();
    }
    UpdateCrowdMasks();
    FindNewContactsThisStep();
}

void PhysicsWorld::FindNewContactsThisStep() {
    // Refiltered proxies are paired again only when Box2D looks for new contacts, which it does at the
    // start of a step only after a fixture was made or a body moved: a teleport in place asks for it.
    if (b2Body* b = world_->GetBodyList()) b->SetTransform(b->GetPosition(), b->GetAngle());
}

void PhysicsWorld::Sync(bool moveBodies) {
    Compact();
    // Index loops: syncing never adds bodies or colliders, but keeps to the lists' own order. A body's
    // motion is prepared in the same pass as its sync (one visit per body), unless its Box2D body was just
    // made: then its colliders are built first.
    const float dt = Time::fixedDeltaTime();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        if (!rb) continue;
        const bool made = SyncBody(*rb, moveBodies);
        if (!moveBodies) continue;
        if (made) {
            later_.push_back(rb);
        } else if (rb->link_.crowd.valid()) {
            PrepareCrowdMotion(*rb);
        } else {
            PrepareMotion(*rb, dt);
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]) SyncCollider(*colliders_[i]);
    }
    if (matrixVersion_ != Physics::layerMatrixVersion()) {
        matrixVersion_ = Physics::layerMatrixVersion();
        RefilterAll();
    } else if (layersGrew_) {
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (colliders_[i]) RebuildIfStale(*colliders_[i]);
        }
    }
    layersGrew_ = false;
    for (Rigidbody* rb : later_) {
        if (rb->link_.crowd.valid()) {
            PrepareCrowdMotion(*rb);
        } else {
            PrepareMotion(*rb, dt);
        }
    }
    later_.clear();
}

bool PhysicsWorld::SyncBody(Rigidbody& rb, bool moveBodies) {
    Rigidbody::Link& l = rb.link_;
    const Transform& t = *rb.transform();
    if (!l.built) {
        l.built = true;
        l.seenPosition = t.position();
        l.seenRotation = t.rotation();
        l.pos = Vector2(l.seenPosition.x, l.seenPosition.z);
        l.angle = B2Angle(l.seenRotation);
        l.seenAngle = l.angle;
        l.y = l.seenPosition.y;
        l.appliedKinematic = rb.isKinematic;
        l.appliedFreeze = rb.freezeRotation;
        l.appliedDrag = rb.drag;
        l.appliedAngularDrag = rb.angularDrag;
        l.transformDirty = false;
        if (!l.appliedKinematic) SolidBody(rb);
        return true;
    }
    if (l.crowd.valid()) {
        // The kinematic switch, mass and leaving the crowd, without Box2D.
        SyncCrowdBody(rb);
    }
    const bool made = !l.crowd.valid() && rb.isKinematic != l.appliedKinematic;
    if (made) RebuildBody(rb);
    if (rb.freezeRotation != l.appliedFreeze || rb.drag != l.appliedDrag ||
        rb.angularDrag != l.appliedAngularDrag) {
        l.appliedFreeze = rb.freezeRotation;
        l.appliedDrag = rb.drag;
        l.appliedAngularDrag = rb.angularDrag;
        if (l.solid) {
            // Box2D owns the angle again once the body may turn: it gets the engine's.
            if (!l.appliedFreeze && l.solid->GetAngle() != l.angle) {
                l.solid->SetTransform(l.solid->GetPosition(), l.angle);
            }
            l.solid->SetFixedRotation(l.appliedFreeze);
            l.solid->SetLinearDamping(l.appliedDrag);
            l.solid->SetAngularDamping(l.appliedAngularDrag);
        }
    }
    if (rb.mass != l.appliedMass) ApplyMass(rb);

    if (l.transformDirty) {
        l.transformDirty = false;
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p != l.seenPosition || q != l.seenRotation) {
            const bool turnOnly = p == l.seenPosition;
            l.y = p.y;
            l.seenPosition = p;
            l.seenRotation = q;
            l.seenAngle = B2Angle(q);
            if (turnOnly && TurnFree(rb)) {
                l.angle = l.seenAngle;
            } else {
                TeleportBody(rb, Vector2(p.x, p.z), l.seenAngle);
            }
        }
    }
    if (l.teleport && !moveBodies) {
        l.teleport = false;
        TeleportBody(rb, l.pos, l.angle);
    }
    return made;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    Collider::Link& l = c.link_;
    GameObject* go = c.gameObject();
    if (l.hostDirty) {
        Rigidbody* host = nullptr;
        for (GameObject* o = go; o && !host; o = o->parent()) {
            for (std::size_t k = 0; k < o->componentCount() && !host; ++k) {
                auto* rb = Cast<Rigidbody>(o->GetComponentAt(k));
                if (rb && rb->link_.world == this) host = rb;
            }
        }
        DestroyFixture(c);
        if (l.host && l.host != host) std::erase(l.host->link_.colliders, &c);
        l.host = host;
        l.hostDirty = false;
        BuildFixture(c);
        return;
    }
    // The transform is read only when it changed; the collider's own fields are compared every step
    // (they are plain fields), against the scale the shape was built with.
    Vector3 scale = l.builtScale;
    bool moved = false;
    if (l.transformDirty) {
        l.transformDirty = false;
        const Transform& t = go->transform();
        scale = t.lossyScale();
        if (!l.host) {
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            moved = p != l.seenPosition || q != l.seenRotation;
        }
    }
    if (l.mirror == Collider::Link::CROWD_BODY && SyncCrowdCollider(c, scale)) return;
    if (c.isTrigger != l.builtTrigger || !(c.LocalShape(scale) == l.builtShape)) {
        DestroyFixture(c);
        BuildFixture(c);
        return;
    }
    if (go->layer != l.builtLayer) {
        UseLayer(go->layer);
        if (RebuildIfStale(c)) return;
        l.builtLayer = go->layer;
        if (l.fixture) {
            l.fixture->Refilter();
            FindNewContactsThisStep();
        }
        if (l.mirror == Collider::Link::STATIC || l.mirror == Collider::Link::FOREIGN) {
            Unmirror(c);
            MirrorInCrowd(c);
        }
    }
    if (moved) {
        const Transform& t = go->transform();
        l.seenPosition = t.position();
        l.seenRotation = t.rotation();
        l.ownBody->SetTransform(b2Vec2(l.seenPosition.x, l.seenPosition.z), B2Angle(l.seenRotation));
        l.ownBody->SetAwake(true);
        if (l.mirror == Collider::Link::STATIC) {
            Unmirror(c);
            MirrorInCrowd(c);
        }
    }
}

void PhysicsWorld::PrepareMotion(Rigidbody& rb, float dt) {
    Rigidbody::Link& l = rb.link_;
    if (l.teleport) {
        l.teleport = false;
        TeleportBody(rb, l.pos, l.angle);
    }
    l.stepStart = l.pos;
    l.restoreSpeed = 0.f;
    if (l.appliedKinematic) {
        float w = 0.f;
        if (l.turn) w = WrapAngle(l.turnTarget - l.angle) / dt;
        bool moving = false;
        if (l.move) {
            const Vector2 d = l.moveTarget - l.pos;
            if (glm::length(d) > kMaxKinematicMove) {
                TeleportBody(rb, l.moveTarget, l.angle);
                sweeps_.push_back({&rb, l.stepStart, l.moveTarget});
                l.move = false;
            } else {
                moving = true;
            }
        }
        for (b2Body* b : {l.solid, l.sensor}) {
            if (!b) continue;
            const b2Vec2 v = moving ? (1.f / dt) * (ToB2(l.moveTarget) - b->GetPosition()) : b2Vec2(0.f, 0.f);
            b->SetLinearVelocity(v);
            b->SetAngularVelocity(w);
            if (moving || w != 0.f) b->SetAwake(true);
        }
        return;
    }

    b2Body* b = l.solid;
    if (l.move) {
        l.move = false;
        TeleportBody(rb, l.moveTarget, l.angle);
        l.stepStart = l.pos;
    }
    if (l.turn) {
        l.turn = false;
        TeleportBody(rb, l.pos, l.turnTarget);
    }
    if (l.force != Vector2(0.f) || l.acceleration != Vector2(0.f)) {
        l.velocity += (l.force / std::max(rb.mass, 1e-4f) + l.acceleration) * dt;
        l.force = Vector2(0.f);
        l.acceleration = Vector2(0.f);
        l.velocityDirty = true;
    }
    if (l.velocityDirty) {
        l.velocityDirty = false;
        b->SetLinearVelocity(ToB2(l.velocity));
        b->SetAngularVelocity(l.angularVelocity);
        b->SetAwake(true);
    }
    const Vector2 v = FromB2(b->GetLinearVelocity());
    const float speed = glm::length(v);
    if (speed * dt <= kMaxStepMotion) return;
    // Faster than Box2D moves a body: make the motion beyond the cap first, stopping in front of the first
    // solid collider on the way; Box2D moves and collides the rest.
    const Vector2 dir = v / speed;
    const float excess = speed * dt - kMaxStepMotion;
    const float reach = excess + l.sweepRadius;
    const float f = SolidRayFraction(rb, l.pos, l.pos + dir * reach, true, nullptr);
    float travel = excess;
    if (f < 1.f) {
        travel = std::max(0.f, f * reach - l.sweepRadius);
    } else {
        l.restoreSpeed = speed;
    }
    const Vector2 to = l.pos + dir * travel;
    sweeps_.push_back({&rb, l.pos, to});
    TeleportBody(rb, to, l.angle);
    l.stepStart = l.pos;
}

void PhysicsWorld::FinishMotion(Rigidbody& rb, float dt) {
    Rigidbody::Link& l = rb.link_;
    if (l.crowd.valid()) {
        FinishCrowdMotion(rb);
        return;
    }
    const Vector2 before = l.pos;
    const float beforeAngle = l.angle;
    if (l.appliedKinematic) {
        if (l.move) {
            l.move = false;
            l.pos = l.moveTarget;
        }
        if (l.turn) {
            l.turn = false;
            l.angle = l.turnTarget;
        }
        for (b2Body* b : {l.solid, l.sensor}) {
            if (!b) continue;
            b->SetLinearVelocity(b2Vec2(0.f, 0.f));
            b->SetAngularVelocity(0.f);
        }
    } else {
        b2Body* b = l.solid;
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (l.restoreSpeed > 0.f) {
            const float s = v.Length();
            if (s >= 0.999f * kMaxStepMotion / dt) {
                v *= l.restoreSpeed / s;
                b->SetLinearVelocity(v);
            }
        }
        if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete && l.sweepRadius > 0.f) {
            const Vector2 from = l.stepStart;
            const Vector2 d = FromB2(p) - from;
            if (glm::dot(d, d) > 0.0625f * l.sweepRadius * l.sweepRadius) {
                Vector2 n{0.f};
                const bool dynamicToo = rb.collisionDetectionMode != CollisionDetectionMode::Continuous;
                const float f = SolidRayFraction(rb, from, from + d, dynamicToo, &n);
                if (f < 1.f) {
                    // The centre crossed a surface during the step: put the body back on the near side.
                    p = ToB2(from + d * f + n * l.sweepRadius);
                    b->SetTransform(p, b->GetAngle());
                    const float into = b2Dot(v, ToB2(n));
                    if (into < 0.f) v -= into * ToB2(n);
                    b->SetLinearVelocity(v);
                }
            }
        }
        l.velocity = FromB2(v);
        l.angularVelocity = b->GetAngularVelocity();
        l.pos = FromB2(p);
        if (!l.appliedFreeze) l.angle = b->GetAngle();
    }
    if (l.poseDirty || l.pos != before || l.angle != beforeAngle) WriteBack(rb);
    l.poseDirty = false;
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    Transform& t = *rb.transform();
    // The body's own transform is not reported back to it; what is below it still is.
    const Vector3 p(l.pos.x, l.y, l.pos.y);
    writingBack_ = &t;
    t.SetPosition(p);
    const float turned = WrapAngle(l.angle - l.seenAngle);
    if (turned != 0.f) {
        l.seenRotation = glm::normalize(Quat::AngleAxis(-turned * Mathf::Rad2Deg, Vec3::up) * l.seenRotation);
        t.SetRotation(l.seenRotation);
    }
    writingBack_ = nullptr;
    // What was written stands for what the transform holds, so its world values are not computed again
    // here (the next reader does it). They are read only once something else changes the transform; a
    // difference by rounding then costs a teleport to the same place.
    l.seenPosition = p;
    l.seenAngle = l.angle;
}

void PhysicsWorld::TurnInPlace(Rigidbody& rb, const Quaternion& q) {
    Rigidbody::Link& l = rb.link_;
    Transform& t = *rb.transform();
    writingBack_ = &t;
    t.SetRotation(q);
    writingBack_ = nullptr;
    l.seenRotation = q;
    l.seenAngle = B2Angle(q);
    l.angle = l.seenAngle;
}

bool PhysicsWorld::TransformChanged(Transform& t) {
    if (&t == writingBack_) return false;
    for (Component* c = t.firstWatcher(); c; c = Transform::NextWatcher(*c)) {
        // Rigidbody is final: its test is one comparison.
        if (auto* rb = Cast<Rigidbody>(c)) {
            if (rb->link_.world == this) rb->link_.transformDirty = true;
        } else if (auto* col = Cast<Collider>(c)) {
            if (col->link_.world == this) col->link_.transformDirty = true;
        }
    }
    return true;
}

void PhysicsWorld::Watch(Component& c) {
    if (!scene_) {
        scene_ = c.gameObject()->world();
        scene_->SetTransformWatcher(this);
    }
    c.transform()->AddWatcher(c);
}

void PhysicsWorld::FixedStep() {
    if (dispatching()) return;
    const float dt = Time::fixedDeltaTime();
    stepping_ = true;
    Sync(true);
    StepCrowd(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++step_;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]) FinishMotion(*bodies_[i], dt);
    }
    RelayCrowdEvents();
    for (std::uint64_t key : swept_) {
        if (Pair* p = FindPair(key)) Queue(key, *p);
    }
    swept_.clear();
    for (const Sweep& s : sweeps_)
        SweepTriggers(s);
    sweeps_.clear();
    stepping_ = false;
    Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    if (dispatching()) {
        Log::Warning(
            "Physics::SyncTransforms is refused inside physics callbacks; changes apply at the next step");
        return;
    }
    stepping_ = true;
    Sync(false);
    stepping_ = false;
}

std::size_t PhysicsWorld::touchingContactCount() const {
    std::size_t n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        n += c->IsTouching() ? 1 : 0;
    return n;
}

}  // namespace engine
