/*
 * Keeps the bodies and colliders of a physics world in step with its two solvers, Box2D and the
 * crowd solver. SyncBody and SyncCollider compare live fields and transforms with the values
 * recorded in each object's link_ and rebuild or adjust what differs; SyncLayers follows them.
 * BuildShape chooses the solver: a collider that can join the crowd takes its whole body there,
 * otherwise it gets a Box2D fixture and is offered to the crowd as a mirror. ClearShape undoes
 * either, and a rebuild clears before it builds. Steps and queries then run on both solvers.
 */
#include "engine/physics/PhysicsBackends.h"

#include <algorithm>

#include "engine/physics/BodyMotion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

// crowd_ is given box2d_, so box2d_ must stay declared before it: members are built in declaration
// order. Taking the current matrix version here keeps the first SyncLayers from refiltering
// without need.
PhysicsBackends::PhysicsBackends(const PhysicsWorld& world, const std::vector<Collider*>& colliders,
                                 ContactPairs& pairs)
    : world_(world),
      colliders_(colliders),
      pairs_(pairs),
      box2d_(pairs),
      crowd_(pairs, box2d_),
      matrixVersion_(Physics::layerMatrixVersion()) {}

// ---- syncing ----

bool PhysicsBackends::SyncBody(Rigidbody& rb, bool moveBodies) {
    Rigidbody::Link& l = rb.link_;
    const Transform& t = *rb.transform();
    // The first sync records the transform and fields as they are and returns before the
    // comparisons below. A kinematic body gets no solid Box2D body here.
    if (!l.built) {
        l.built = true;
        l.seenPosition = t.position();
        l.seenRotation = t.rotation();
        l.pos = Vector2(l.seenPosition.x, l.seenPosition.z);
        l.angle = BodyMotion::PlaneAngle(l.seenRotation);
        l.seenAngle = l.angle;
        l.y = l.seenPosition.y;
        l.appliedKinematic = rb.isKinematic;
        l.appliedFreeze = rb.freezeRotation;
        l.appliedDrag = rb.drag;
        l.appliedAngularDrag = rb.angularDrag;
        l.transformDirty = false;
        if (!l.appliedKinematic) box2d_.SolidBody(rb);
        return true;
    }
    // A crowd body's kinematic switch, mass and leaving the crowd, without Box2D.
    if (l.crowd.valid() && crowd_.SyncBody(rb)) LeaveCrowd(rb);
    // Tested after LeaveCrowd, which may just have ended the crowd membership. While the body is
    // in the crowd, its kinematic switch is left to crowd_.SyncBody.
    const bool made = !l.crowd.valid() && rb.isKinematic != l.appliedKinematic;
    if (made) RebuildBody(rb);
    if (rb.freezeRotation != l.appliedFreeze || rb.drag != l.appliedDrag ||
        rb.angularDrag != l.appliedAngularDrag) {
        l.appliedFreeze = rb.freezeRotation;
        l.appliedDrag = rb.drag;
        l.appliedAngularDrag = rb.angularDrag;
        box2d_.ApplyDamping(rb);
    }
    if (rb.mass != l.appliedMass) ApplyMass(rb);

    if (l.transformDirty) {
        l.transformDirty = false;
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // The dirty flag is only a hint: a transform written with the pose it already had moves
        // nothing.
        if (p != l.seenPosition || q != l.seenRotation) {
            const bool turnOnly = p == l.seenPosition;
            l.y = p.y;
            l.seenPosition = p;
            l.seenRotation = q;
            l.seenAngle = BodyMotion::PlaneAngle(q);
            if (turnOnly && PhysicsWorld::TurnFree(rb)) {
                l.angle = l.seenAngle;
            } else {
                Teleport(rb, Vector2(p.x, p.z), l.seenAngle);
            }
        }
    }
    if (l.teleport && !moveBodies) {
        l.teleport = false;
        Teleport(rb, l.pos, l.angle);
    }
    return made;
}

void PhysicsBackends::SyncCollider(Collider& c) {
    Collider::Link& l = c.link_;
    GameObject* go = c.gameObject();
    if (l.hostDirty) {
        // The host is the nearest rigid body up the hierarchy, the collider's own object included,
        // that belongs to this world; one in no world or another world is passed over.
        Rigidbody* host = nullptr;
        for (GameObject* o = go; o && !host; o = o->parent()) {
            for (std::size_t k = 0; k < o->componentCount() && !host; ++k) {
                auto* rb = Cast<Rigidbody>(o->GetComponentAt(k));
                if (rb && rb->link_.world == &world_) host = rb;
            }
        }
        // The shape goes while l.host still names the old body. BuildShape then reads transform,
        // trigger and layer afresh, so the checks below can be skipped.
        ClearShape(c);
        if (l.host && l.host != host) std::erase(l.host->link_.colliders, &c);
        l.host = host;
        l.hostDirty = false;
        BuildShape(c);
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
        // Only a collider without a rigid body follows its own position and rotation here; a
        // hosted one is left to its body's sync.
        if (!l.host) {
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            moved = p != l.seenPosition || q != l.seenRotation;
        }
    }
    if (l.mirror == Collider::Link::CROWD_BODY && crowd_.SyncCollider(c, scale)) return;
    if (c.isTrigger != l.builtTrigger || !(c.LocalShape(scale) == l.builtShape)) {
        ClearShape(c);
        BuildShape(c);
        return;
    }
    if (go->layer != l.builtLayer) {
        box2d_.UseLayer(go->layer);
        if (RebuildIfStale(c)) return;
        // Set before Refilter, because PhysicsWorld::ShouldCollide filters by builtLayer. A stale
        // collider never gets here: its rebuild has recorded the layer.
        l.builtLayer = go->layer;
        if (l.fixture) {
            box2d_.Refilter(c);
            box2d_.FindNewContactsThisStep();
        }
        if (l.mirror == Collider::Link::STATIC || l.mirror == Collider::Link::FOREIGN) crowd_.Remirror(c);
    }
    if (moved) {
        const Transform& t = go->transform();
        l.seenPosition = t.position();
        l.seenRotation = t.rotation();
        box2d_.MoveStatic(c);
        if (l.mirror == Collider::Link::STATIC) crowd_.Remirror(c);
    }
}

void PhysicsBackends::SyncLayers() {
    if (matrixVersion_ != Physics::layerMatrixVersion()) {
        matrixVersion_ = Physics::layerMatrixVersion();
        RefilterAll();
    } else if (box2d_.layersGrew()) {
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (colliders_[i]) RebuildIfStale(*colliders_[i]);
        }
    }
    box2d_.ClearLayersGrew();
}

void PhysicsBackends::RefilterAll() {
    for (Collider* c : colliders_) {
        if (c && c->link_.fixture && !RebuildIfStale(*c)) box2d_.Refilter(*c);
    }
    crowd_.UpdateMasks();
    box2d_.FindNewContactsThisStep();
}

void PhysicsBackends::Unbuild(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    // Clearing the host by hand spares the next SyncCollider from erasing the collider from this
    // body's list. DestroyBodies comes last because ClearShape can make a solid Box2D body for a
    // dynamic body that leaves the crowd.
    for (Collider* c : l.colliders) {
        ClearShape(*c);
        c->link_.host = nullptr;
        c->link_.hostDirty = true;
    }
    l.colliders.clear();
    box2d_.DestroyBodies(rb);
}

// ---- routing ----

void PhysicsBackends::BuildShape(Collider& c) {
    Collider::Link& l = c.link_;
    GameObject* go = c.gameObject();
    const Transform& t = go->transform();
    l.builtScale = t.lossyScale();
    l.transformDirty = false;
    const Vector3 wp = t.position();
    const Quaternion wq = t.rotation();
    l.builtShape = c.LocalShape(l.builtScale);
    l.builtTrigger = c.isTrigger;
    l.builtLayer = go->layer;
    box2d_.UseLayer(go->layer);
    if (Rigidbody* rb = l.host) {
        std::vector<Collider*>& own = rb->link_.colliders;
        if (std::find(own.begin(), own.end(), &c) == own.end()) own.push_back(&c);
        if (crowd_.CanJoin(c)) {
            // The body's Box2D bodies carry no shapes: the crowd solver steps it from now on.
            box2d_.DestroyBodies(*rb);
            crowd_.Join(c, colliders_);
            return;
        }
        // A body is stepped by one solver as a whole, so a collider that cannot join takes the
        // body out of the crowd before it gets its fixture.
        if (rb->link_.crowd.valid()) LeaveCrowd(*rb);
    }
    box2d_.BuildFixture(c, wp, wq);
    crowd_.Mirror(c);
}

void PhysicsBackends::ClearShape(Collider& c) {
    if (c.link_.mirror != Collider::Link::NONE) {
        // A dynamic body without colliders still moves, in Box2D.
        Rigidbody* left = crowd_.Unmirror(c);
        if (left && left->link_.world == &world_ && !left->link_.appliedKinematic) box2d_.SolidBody(*left);
    }
    box2d_.DestroyFixture(c);
}

bool PhysicsBackends::RebuildIfStale(Collider& c) {
    if (!box2d_.Stale(c)) return false;
    ClearShape(c);
    BuildShape(c);
    return true;
}

// Rebuilds the first collider held as a crowd body and stops; BuildShape asks CanJoin afresh, so
// the body's present state decides where it goes.
void PhysicsBackends::LeaveCrowd(Rigidbody& rb) {
    for (Collider* c : rb.link_.colliders) {
        if (c->link_.mirror != Collider::Link::CROWD_BODY) continue;
        ClearShape(*c);
        BuildShape(*c);
        return;
    }
}

void PhysicsBackends::RebuildBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    for (Collider* c : l.colliders) {
        ClearShape(*c);
        // A dirty host makes the next SyncCollider build the fixture on the new bodies; no shape
        // is built here.
        c->link_.hostDirty = true;
    }
    box2d_.DestroyBodies(rb);
    l.appliedKinematic = rb.isKinematic;
    if (l.appliedKinematic) {
        l.velocity = Vector2(0.f);
        l.angularVelocity = 0.f;
    } else {
        box2d_.SolidBody(rb);
    }
}

void PhysicsBackends::ApplyMass(Rigidbody& rb) {
    if (rb.link_.crowd.valid()) crowd_.SetMass(rb);
    box2d_.ApplyMass(rb);
}

void PhysicsBackends::Teleport(Rigidbody& rb, const Vector2& pos, float angle) {
    if (rb.link_.crowd.valid()) {
        crowd_.Teleport(rb, pos, angle);
    } else {
        box2d_.Teleport(rb, pos, angle);
    }
}

// ---- the step ----

void PhysicsBackends::Step(float dt) {
    crowd_.Step(dt);
    box2d_.Step(dt);
}

void PhysicsBackends::RelayContacts(std::uint64_t step) {
    crowd_.RelayEvents();
    pairs_.QueueSwept();
    for (const Box2DBodies::Sweep& s : box2d_.sweeps()) {
        // A body that moved from (1, 0) to (5, 0) sweeps each of its fixtures along (4, 0). Only
        // triggers are swept through the crowd as well, along the path that the Box2D sweep
        // returns.
        const Vector2 travel = s.to - s.from;
        for (Collider* c : s.body->link_.colliders) {
            if (!c->link_.fixture) continue;
            const Box2DQueries::Path path = box2d_.queries().Sweep(*c, travel, step);
            if (c->link_.builtTrigger) crowd_.Sweep(*c, path.start, path.end, path.reach, step);
        }
    }
    box2d_.ClearSweeps();
}

// ---- queries ----

void PhysicsBackends::Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, bool triggers,
                              float inner2, std::size_t max, std::vector<OverlapFound>& found) {
    box2d_.queries().Overlap(centre, radius, layerMask, triggers, inner2, found);
    crowd_.Overlap(centre, radius, layerMask, inner2, max, found);
}

void PhysicsBackends::Raycast(const Vector2& origin, const Vector2& dir, float reach, std::uint32_t layerMask,
                              bool triggers, bool nearestOnly, std::size_t max,
                              std::vector<RayFound>& found) {
    // Box2D wants the end point, the crowd solver direction and length: from (2, 3) along (0, 1)
    // with reach 10 the end is (2, 13). `nearestOnly` goes to Box2D alone, so `found` can hold a
    // hit from each solver.
    box2d_.queries().Raycast(origin, Vector2(origin.x + dir.x * reach, origin.y + dir.y * reach), layerMask,
                             triggers, nearestOnly, found);
    crowd_.Raycast(origin, dir, reach, layerMask, max, found);
}

}  // namespace engine
