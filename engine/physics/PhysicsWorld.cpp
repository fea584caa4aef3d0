/*
 * Keeps bodies and colliders in join order and drives the fixed step: changed state is synced into
 * the backends, they are stepped, moved poses go back to the transforms, contacts are relayed and
 * callbacks are sent last. A member that leaves blanks its list slot, so the other indices hold
 * until the next sync compacts the lists. While stepping_ is set, removals do not dispatch their
 * exits themselves; writingBack_ keeps the world's own transform writes from counting as outside
 * changes. Queries let the backends fill one list, which is then sorted here.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyMotion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Bounds a ray with an infinite or huge maxDistance, so that its end point stays finite.
constexpr float kMaxRayLength = 1e5f;

}  // namespace

PhysicsWorld::PhysicsWorld() : backends_(*this, colliders_, pairs_) {}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : bodies_) {
        if (rb) rb->link_ = Rigidbody::Link();
    }
    for (Collider* c : colliders_) {
        if (c) c->link_ = Collider::Link();
    }
    // scene_ is null when nothing ever joined. Otherwise the scene still holds a pointer to this
    // world, which must go before the world does.
    if (scene_) scene_->SetTransformWatcher(nullptr);
}

// ---- joining and leaving ----

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    l.world = this;
    l.built = false;
    // The new slot is the end of the list, so list order is join order. RemoveBody finds the body
    // by this index and Compact rewrites it.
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
    // A second removal ends here, because the first one clears l.world.
    if (l.world != this) return;
    backends_.Unbuild(rb);
    // Blanked, not erased, so the other indices and any index loop under way stay right. Removing
    // the middle of three bodies leaves the last at index 2 until Compact moves it to 1.
    bodies_[static_cast<std::size_t>(l.index)] = nullptr;
    ++holes_;
    l.world = nullptr;
    l.index = -1;
    l.built = false;
    l.velocity = Vector2(0.f);
    l.angularVelocity = 0.f;
    l.force = Vector2(0.f);
    l.acceleration = Vector2(0.f);
    // Requests not yet applied end with the membership, so a body that joins again later does not
    // replay an old move or turn.
    l.velocityDirty = l.teleport = l.move = l.turn = false;
    rb.transform()->RemoveWatcher(rb);
    if (!stepping_) pairs_.Dispatch(step_);
}

void PhysicsWorld::AddCollider(Collider& c) {
    Collider::Link& l = c.link_;
    l.world = this;
    // A collider that leaves and joins again keeps its number, although its list slot moves to the
    // end. 0 means not numbered yet, which is why nextId_ starts at 1. Queries break ties by this
    // number.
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
    backends_.ClearShape(c);
    // The host lists this collider too. It must come off that list before the host pointer is
    // dropped, or TurnFree would go on judging the body by a collider that left.
    if (l.host) std::erase(l.host->link_.colliders, &c);
    l.host = nullptr;
    colliders_[static_cast<std::size_t>(l.index)] = nullptr;
    ++holes_;
    l.world = nullptr;
    l.index = -1;
    c.transform()->RemoveWatcher(c);
    pairs_.QueueSweptOf(c);
    if (!stepping_) pairs_.Dispatch(step_);
}

// ---- syncing ----

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    // std::erase keeps the order of what remains, so join order survives.
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    // The indices must match the new slots before anything else leaves, since the removals write
    // through them without a check.
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->link_.index = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        colliders_[i]->link_.index = static_cast<std::int32_t>(i);
    holes_ = 0;
}

void PhysicsWorld::Sync(bool moveBodies) {
    Compact();
    // Index loops: syncing never adds bodies or colliders, but keeps to the lists' own order. A body's
    // motion is prepared in the same pass as its sync (one visit per body), unless its Box2D body was just
    // made: then its colliders are built first.
    const float dt = Time::fixedDeltaTime();
    // With moveBodies false the changes are still synced, but no motion is prepared, as no step
    // follows.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        if (!rb) continue;
        const bool made = backends_.SyncBody(*rb, moveBodies);
        if (!moveBodies) continue;
        if (made) {
            later_.push_back(rb);
        } else {
            backends_.PrepareMotion(*rb, dt);
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]) backends_.SyncCollider(*colliders_[i]);
    }
    backends_.SyncLayers();
    for (Rigidbody* rb : later_) backends_.PrepareMotion(*rb, dt);
    later_.clear();
}

// ---- transforms ----

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    Rigidbody::Link& l = rb.link_;
    Transform& t = *rb.transform();
    // The body's own transform is not reported back to it; what is below it still is.
    const Vector3 p(l.pos.x, l.y, l.pos.y);
    writingBack_ = &t;
    t.SetPosition(p);
    const float turned = BodyMotion::WrapAngle(l.angle - l.seenAngle);
    if (turned != 0.f) {
        // Only the turn since the last seen angle is applied, on the world side of the old
        // rotation, so a tilt of the object is kept. Plane angles run opposite to turns about the
        // up axis, hence the minus: 0.5 radians become about -28.6 degrees. Normalizing stops
        // rounding from building up over many steps.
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
    l.seenAngle = BodyMotion::PlaneAngle(q);
    // With the held and the seen angle equal, a later WriteBack computes a turn of 0 and leaves
    // `q` as it was written.
    l.angle = l.seenAngle;
}

bool PhysicsWorld::TurnFree(const Rigidbody& rb) {
    const Rigidbody::Link& l = rb.link_;
    // Tests the value last applied, not the public field: a change of freezeRotation counts only
    // once it has been synced.
    if (!l.appliedFreeze) return false;
    // A crowd body is a centred circle.
    if (l.crowd.valid()) return true;
    for (const Collider* c : l.colliders) {
        const Collider::Link& cl = c->link_;
        const bool centredCircle =
            cl.builtShape.kind == Collider::PlanarShape::CIRCLE && cl.bodyCentre == Vector2(0.f);
        // Only a collider that has a fixture can rule the body out. One that is off centre or not
        // a circle is enough; a body without colliders passes.
        if (cl.fixture && !centredCircle) return false;
    }
    return true;
}

bool PhysicsWorld::TransformChanged(Transform& t) {
    if (&t == writingBack_) return false;
    // A body and several colliders can watch one transform, so the whole chain is walked. Only
    // flags are set here, which keeps repeated changes between steps cheap.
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
    // The first member to join ties this world to its scene; the constructor has no scene to ask.
    if (!scene_) {
        scene_ = c.gameObject()->world();
        scene_->SetTransformWatcher(this);
    }
    c.transform()->AddWatcher(c);
}

// ---- the step ----

void PhysicsWorld::FixedStep() {
    // A step asked for inside a callback is dropped, as the dispatch that made the call is still
    // under way.
    if (dispatching()) return;
    const float dt = Time::fixedDeltaTime();
    stepping_ = true;
    Sync(true);
    backends_.Step(dt);
    // Counted before the relay, so contacts and callbacks carry the number of the step just made,
    // starting at 1.
    ++step_;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i] && backends_.FinishMotion(*bodies_[i], dt)) WriteBack(*bodies_[i]);
    }
    backends_.RelayContacts(step_);
    // Cleared before the dispatch, so that a collider removed inside a callback calls Dispatch
    // itself and its exits do not wait for another step.
    stepping_ = false;
    pairs_.Dispatch(step_);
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

// ---- queries ----

int PhysicsWorld::OverlapCircle(const Vector2& centre, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, bool triggers, float innerRadius) {
    // Written as a negated comparison so that a NaN radius is refused along with negative ones.
    if (results.empty() || !(radius >= 0.f)) return 0;
    static thread_local std::vector<OverlapFound> found;
    found.clear();
    // Squaring would lose the sign: -2 would become 4 and skip near colliders. Every negative
    // radius therefore becomes -1, which no squared distance can fall below.
    const float inner2 = innerRadius < 0.f ? -1.f : innerRadius * innerRadius;
    backends_.Overlap(centre, radius, layerMask, triggers, inner2, results.size(), found);
    std::sort(found.begin(), found.end(), [](const OverlapFound& x, const OverlapFound& y) {
        return x.d2 != y.d2 ? x.d2 < y.d2 : x.id < y.id;
    });
    // The merged list may be longer than the span. With 6 found and room for 4, the nearest 4 are
    // returned.
    const std::size_t n = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = found[i].collider;
    return static_cast<int>(n);
}

int PhysicsWorld::RaycastAll(const Vector2& origin, const Vector2& direction, float maxDistance, float height,
                             std::span<RaycastHit> results, std::uint32_t layerMask, bool triggers,
                             bool nearestOnly) {
    const float len = glm::length(direction);
    const float reach = std::min(maxDistance, kMaxRayLength);
    // Refuses a zero or NaN direction before the division below, and a reach that is zero,
    // negative or NaN.
    if (results.empty() || !(len > 1e-12f) || !(reach > 0.f)) return 0;
    const Vector2 dir = direction / len;
    static thread_local std::vector<RayFound> found;
    found.clear();
    backends_.Raycast(origin, dir, reach, layerMask, triggers, nearestOnly, nearestOnly ? 1 : results.size(),
                      found);
    std::sort(found.begin(), found.end(), [](const RayFound& x, const RayFound& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.id < y.id;
    });
    const std::size_t n = std::min(found.size(), nearestOnly ? std::size_t{1} : results.size());
    for (std::size_t i = 0; i < n; ++i) {
        RaycastHit& h = results[i];
        h.point = Vector3(found[i].point.x, height, found[i].point.y);
        h.normal = Vector3(found[i].normal.x, 0.f, found[i].normal.y);
        // The fraction is of the capped reach, not of maxDistance: 0.25 on a reach of 8 is a
        // distance of 2.
        h.distance = found[i].fraction * reach;
        h.collider = found[i].collider;
    }
    return static_cast<int>(n);
}

std::size_t PhysicsWorld::touchingContactCount() const { return backends_.touchingContactCount(); }

std::size_t PhysicsWorld::crowdBodyCount() const { return backends_.crowdBodyCount(); }

std::uint64_t PhysicsWorld::crowdStateHash() const { return backends_.crowdStateHash(); }

}  // namespace engine
