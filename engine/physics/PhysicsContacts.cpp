// The physics world's contact bookkeeping: Box2D's contact events become per-pair touching counts, and
// after each step (or when a collider leaves) the pairs whose state changed send their exits and entries.
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Passes Box2D's callbacks to the world that owns it. They arrive while b2World is at work, so
// they only filter, count and queue; behaviours hear of contacts later, from Dispatch.
class PhysicsWorld::Relay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Relay(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }
    void BeginContact(b2Contact* contact) override { world_.OnContactBegin(contact); }
    void EndContact(b2Contact* contact) override { world_.OnContactEnd(contact); }

private:
    PhysicsWorld& world_;
};

namespace {

Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Vector3 OnPlane(const b2Vec2& v, float y = 0.f) {
    return {v.x, y, v.y};
}

// Gathers the awoken behaviours of the collider's object, then of its body's object if that is
// another, before calling any, since callbacks may change the component lists. An object switched
// off by an earlier callback is skipped in the second loop. `scratch` is cleared on entry, so
// calls sharing it must not nest; Dispatch sees to that with its depth count.
template <class Fn>
void ForEachReceiver(Collider& c, std::vector<Behaviour*>& scratch, Fn&& fn) {
    scratch.clear();
    GameObject* own = c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    GameObject* body = rb ? rb->gameObject() : nullptr;
    for (GameObject* go : {own, body == own ? nullptr : body}) {
        if (!go || !go->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < go->componentCount(); ++k) {
            if (auto* b = Cast<Behaviour>(go->GetComponentAt(k)); b && b->awoken())
                scratch.push_back(b);
        }
    }
    for (Behaviour* b : scratch) {
        if (b->gameObject()->activeInHierarchy()) fn(*b);
    }
}

/// `c` as the other side of a collision seen from `self`.
Collision Seen(Collider& self, Collider& other) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = other.gameObject();
    col.transform = other.transform();
    col.thisCollider = &self;
    const Rigidbody* a = self.attachedRigidbody();
    const Rigidbody* b = other.attachedRigidbody();
    // Velocity of the other as seen from self, with 0 for a side without a rigid body: 3 against 5
    // along x gives -2.
    col.relativeVelocity = (b ? b->velocity() : Vector3(0.f)) - (a ? a->velocity() : Vector3(0.f));
    return col;
}

Collider* CrowdCollider(std::uintptr_t userData) {
    return reinterpret_cast<Collider*>(userData);
}

}  // namespace

// The plane is world x and z, so Box2D gets no gravity. The relay only stores the reference to
// this half-built world, which is why it can be passed already.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))), relay_(std::make_unique<Relay>(*this)) {
    world_->SetContinuousPhysics(false);
    world_->SetContactListener(relay_.get());
    world_->SetContactFilter(relay_.get());
    matrixVersion_ = Physics::layerMatrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : bodies_) {
        // Bodies and colliders can outlive the world, so their links go back to defaults and keep
        // nothing of it. List slots may be null.
        if (rb) rb->link_ = Rigidbody::Link();
    }
    for (Collider* c : colliders_) {
        if (c) c->link_ = Collider::Link();
    }
    world_->SetContactListener(nullptr);
    if (scene_) scene_->SetTransformWatcher(nullptr);
}

// Colliders of one rigid body never meet, nor do two bodiless colliders on one object. Otherwise
// the layers as last built decide, not the objects' current ones; one row of the matrix is enough
// because IgnoreLayerCollision keeps it symmetric.
bool PhysicsWorld::ShouldCollide(const b2Fixture* fa, const b2Fixture* fb) const {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (a->link_.host) {
        if (a->link_.host == b->link_.host) return false;
    } else if (!b->link_.host && a->gameObject() == b->gameObject()) {
        return false;
    }
    return (Physics::LayerCollisionMask(a->link_.builtLayer) >> b->link_.builtLayer) & 1u;
}

// The smaller id takes the high half, so the order of arguments does not matter: ids 7 and 3 give
// (3 << 32) | 7 both ways. The ids must fit in 32 bits.
std::uint64_t PhysicsWorld::PairKey(const Collider& a, const Collider& b) {
    const std::uint64_t x = a.link_.id, y = b.link_.id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) {
    const auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

PhysicsWorld::Pair& PhysicsWorld::TouchPair(Collider& x, Collider& y) {
    auto [it, added] = pairs_.try_emplace(PairKey(x, y));
    Pair& p = it->second;
    if (added) {
        const bool xFirst = x.link_.id < y.link_.id;
        p.a = xFirst ? &x : &y;
        p.b = xFirst ? &y : &x;
    }
    p.trigger = x.link_.builtTrigger || y.link_.builtTrigger;
    return p;
}

void PhysicsWorld::Queue(std::uint64_t key, Pair& pair) {
    if (pair.queued) return;
    pair.queued = true;
    changed_.push_back(key);
}

void PhysicsWorld::OnContactBegin(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    Pair& p = TouchPair(*ca, *cb);
    // A count, not a flag, because two colliders can hold several contacts at once; the pair parts
    // only when the last one ends.
    ++p.touching;
    if (!p.trigger && !p.reported) {
        // The manifold is at hand only now: keep the entry's contact points, seen from p.a.
        p.enter = Seen(*p.a, *p.b);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; p.a's normal points away from p.b.
        const b2Vec2 n = p.a == ca ? -wm.normal : wm.normal;
        const int count = std::min(contact->GetManifold()->pointCount, 2);
        const float y = p.a->transform()->position().y;
        p.enter.contactCount = count;
        for (int i = 0; i < count; ++i)
            p.enter.contacts[i] = {OnPlane(wm.points[i], y), OnPlane(n)};
    }
    Queue(PairKey(*ca, *cb), p);
}

void PhysicsWorld::OnContactEnd(b2Contact* contact) {
    const std::uint64_t key =
        PairKey(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
    if (Pair* p = FindPair(key)) {
        --p->touching;
        Queue(key, *p);
    }
}

// Compares each queued pair's present state with what was last reported, so a touch count that
// rises and falls back between two dispatches sends nothing by itself. A call from inside a
// callback returns at once, and pairs queued there are reached by the running loop.
void PhysicsWorld::Dispatch() {
    if (dispatchDepth_ > 0 || changed_.empty()) return;
    ++dispatchDepth_;
    // Sorting by key makes the order of callbacks independent of the order in which the events
    // came in.
    std::sort(changed_.begin(), changed_.end());
    // Callbacks may end more pairs (a collider disabled in a callback); those join the end of the list.
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        const std::uint64_t key = changed_[i];
        Pair* p = FindPair(key);
        if (!p) continue;
        // Unqueued before the callbacks run, so that a change made by one can queue the pair
        // again.
        p->queued = false;
        const bool alive = InPhysics(*p->a) && InPhysics(*p->b);
        // A swept pair counts as touching only in the step of its sweep.
        const bool touching = alive && (p->touching > 0 || p->sweptStep == step_);
        if (touching && !p->reported) {
            p->reported = true;
            SendEnter(*p);
        } else if (!touching && p->reported) {
            p->reported = false;
            SendExit(*p);
        }
        // Looked up again because callbacks may have changed the map. A pair that is reported or
        // queued again must stay.
        p = FindPair(key);
        if (p && !p->reported && !p->queued && p->touching <= 0 && (p->sweptStep != step_ || !alive))
            pairs_.erase(key);
    }
    changed_.clear();
    --dispatchDepth_;
}

// Takes a copy, so callbacks that change the stored pair do not alter what the second side hears.
void PhysicsWorld::SendEnter(Pair pair) {
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        ForEachReceiver(a, receivers_, [&b](Behaviour& r) { r.OnTriggerEnter(b); });
        ForEachReceiver(b, receivers_, [&a](Behaviour& r) { r.OnTriggerEnter(a); });
        return;
    }
    const Collision fromA = pair.enter;
    Collision fromB = Seen(b, a);
    fromB.contactCount = fromA.contactCount;
    const float y = b.transform()->position().y;
    for (int i = 0; i < fromA.contactCount; ++i) {
        // b sees the same points at its own height with the normal reversed: (1, 0, 0) for a is
        // (-1, 0, 0) for b.
        fromB.contacts[i] = {Vector3(fromA.contacts[i].point.x, y, fromA.contacts[i].point.z),
                             -fromA.contacts[i].normal};
    }
    ForEachReceiver(a, receivers_, [&fromA](Behaviour& r) { r.OnCollisionEnter(fromA); });
    ForEachReceiver(b, receivers_, [&fromB](Behaviour& r) { r.OnCollisionEnter(fromB); });
}

void PhysicsWorld::SendExit(Pair pair) {
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        ForEachReceiver(a, receivers_, [&b](Behaviour& r) { r.OnTriggerExit(b); });
        ForEachReceiver(b, receivers_, [&a](Behaviour& r) { r.OnTriggerExit(a); });
        return;
    }
    const Collision fromA = Seen(a, b);
    const Collision fromB = Seen(b, a);
    ForEachReceiver(a, receivers_, [&fromA](Behaviour& r) { r.OnCollisionExit(fromA); });
    ForEachReceiver(b, receivers_, [&fromB](Behaviour& r) { r.OnCollisionExit(fromB); });
}

void PhysicsWorld::RelayCrowdEvents() {
    if (!crowd_) return;
    const crowd::CrowdWorld& cw = *crowd_;
    auto other = [&cw](const crowd::ContactEvent& e) -> Collider* {
        switch (e.kind) {
            case crowd::ContactKind::CROWD:
                return CrowdCollider(cw.UserData(crowd::BodyId{e.otherIndex, e.otherGeneration}));
            case crowd::ContactKind::STATIC:
                return CrowdCollider(cw.UserData(crowd::StaticId{e.otherIndex, e.otherGeneration}));
            case crowd::ContactKind::FOREIGN:
                return CrowdCollider(cw.UserData(crowd::ForeignId{e.otherIndex, e.otherGeneration}));
        }
        return nullptr;
    };
    // Ends come before begins: a reported pair whose count goes 1, 0, 1 in one step is still
    // touching when Dispatch looks, and sends neither exit nor entry.
    for (const crowd::ContactEvent& e : cw.ContactEnds()) {
        Collider* a = CrowdCollider(cw.UserData(e.body));
        Collider* b = other(e);
        if (!a || !b) continue;
        const std::uint64_t key = PairKey(*a, *b);
        // An end without a counted touch is ignored, which keeps the pair's count from falling
        // below zero.
        if (Pair* p = FindPair(key); p && p->touching > 0) {
            --p->touching;
            --a->link_.crowdPairs;
            --b->link_.crowdPairs;
            Queue(key, *p);
        }
    }
    for (const crowd::ContactEvent& e : cw.ContactBegins()) {
        Collider* a = CrowdCollider(cw.UserData(e.body));
        Collider* b = other(e);
        if (!a || !b) continue;
        Pair& p = TouchPair(*a, *b);
        ++p.touching;
        ++a->link_.crowdPairs;
        ++b->link_.crowdPairs;
        if (!p.trigger && !p.reported) {
            // The event's normal pushes the crowd body (a) away from the other; p.a's pushes it from p.b.
            p.enter = Seen(*p.a, *p.b);
            // With an event normal of (1, 0) and p.a being the other collider, p.a gets (-1, 0),
            // stored as (-1, 0, 0).
            const Vector2 n = p.a == a ? e.normal : -e.normal;
            const float y = p.a->transform()->position().y;
            p.enter.contactCount = 1;
            p.enter.contacts[0] = {Vector3(e.point.x, y, e.point.y), Vector3(n.x, 0.f, n.y)};
        }
        Queue(PairKey(*a, *b), p);
    }
}

}  // namespace engine
