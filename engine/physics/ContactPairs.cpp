/*
 * Keeps one record per pair of colliders in contact and turns its changes into enter and exit
 * callbacks. Contact sources change a pair's touching count or swept step and queue its key;
 * nothing is sent until Dispatch compares that state with what was last reported. A sweep has no
 * end event, so its key also stays in swept_ to be queued again for the exit. One receiver list
 * serves the sends, which works because Dispatch does not nest.
 */
#include "engine/physics/ContactPairs.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Receivers are gathered before the first call, so a callback that adds or removes components does
// not disturb the walk over them. A rigidbody on another object adds that object's behaviours
// after the collider's own.
template <class Fn>
void ForEachReceiver(Collider& c, std::vector<Behaviour*>& scratch, Fn&& fn) {
    scratch.clear();
    GameObject* own = c.gameObject();
    Rigidbody* rb = c.attachedRigidbody();
    GameObject* body = rb ? rb->gameObject() : nullptr;
    for (GameObject* go : {own, body == own ? nullptr : body}) {
        if (!go || !go->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < go->componentCount(); ++k) {
            if (auto* b = Cast<Behaviour>(go->GetComponentAt(k)); b && b->awoken()) scratch.push_back(b);
        }
    }
    for (Behaviour* b : scratch) {
        // An earlier callback may have deactivated this object.
        if (b->gameObject()->activeInHierarchy()) fn(*b);
    }
}

}  // namespace

std::uint64_t ContactPairs::Key(const Collider& a, const Collider& b) {
    // The smaller id fills the high half, so argument order does not matter: ids 7 and 3 give (3
    // << 32) | 7 both ways. Ids must fit in 32 bits.
    const std::uint64_t x = a.link_.id, y = b.link_.id;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

Collision ContactPairs::Seen(Collider& self, Collider& other) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = other.gameObject();
    col.transform = other.transform();
    col.thisCollider = &self;
    const Rigidbody* a = self.attachedRigidbody();
    const Rigidbody* b = other.attachedRigidbody();
    // A side without a rigidbody counts as at rest: self at 2 and other at -1 along x give -3.
    col.relativeVelocity = (b ? b->velocity() : Vector3(0.f)) - (a ? a->velocity() : Vector3(0.f));
    return col;
}

bool ContactPairs::InPhysics(const Collider& c) {
    return c.link_.fixture || c.link_.mirror == Collider::Link::CROWD_BODY;
}

ContactPairs::Pair* ContactPairs::Find(std::uint64_t key) {
    const auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : &it->second;
}

ContactPairs::Pair& ContactPairs::Touch(Collider& x, Collider& y) {
    auto [it, added] = pairs_.try_emplace(Key(x, y));
    Pair& p = it->second;
    if (added) {
        const bool xFirst = x.link_.id < y.link_.id;
        p.a = xFirst ? &x : &y;
        p.b = xFirst ? &y : &x;
    }
    p.trigger = x.link_.builtTrigger || y.link_.builtTrigger;
    return p;
}

void ContactPairs::Queue(std::uint64_t key, Pair& pair) {
    if (pair.queued) return;
    pair.queued = true;
    changed_.push_back(key);
}

void ContactPairs::Sweep(Collider& c, Collider& other, std::uint64_t step) {
    Pair& pair = Touch(c, other);
    pair.sweptStep = step;
    const std::uint64_t key = Key(c, other);
    Queue(key, pair);
    swept_.push_back(key);
}

void ContactPairs::QueueSwept() {
    for (std::uint64_t key : swept_) {
        if (Pair* p = Find(key)) Queue(key, *p);
    }
    swept_.clear();
}

void ContactPairs::QueueSweptOf(const Collider& c) {
    // Pairs that only a sweep made are not known to either backend: queue them for their exits.
    for (std::uint64_t key : swept_) {
        if (Pair* p = Find(key); p && (p->a == &c || p->b == &c)) Queue(key, *p);
    }
}

void ContactPairs::EndCrowdPairs(Collider& c) {
    if (c.link_.crowdPairs <= 0) return;
    // Read while the mirror is still set. A crowd body ends its pairs with everything; a mirror
    // ends only those with crowd bodies and leaves Box2D's counts alone.
    const bool own = c.link_.mirror == Collider::Link::CROWD_BODY;
    for (auto& [key, p] : pairs_) {
        if (p.a != &c && p.b != &c) continue;
        Collider* other = p.a == &c ? p.b : p.a;
        if (!own && other->link_.mirror != Collider::Link::CROWD_BODY) continue;
        if (p.touching > 0) other->link_.crowdPairs -= 1;
        p.touching = 0;
        Queue(key, p);
    }
    c.link_.crowdPairs = 0;
}

void ContactPairs::Dispatch(std::uint64_t step) {
    if (depth_ > 0 || changed_.empty()) return;
    ++depth_;
    std::sort(changed_.begin(), changed_.end());
    // Callbacks may end more pairs (a collider disabled in a callback); those join the end of the list.
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        const std::uint64_t key = changed_[i];
        Pair* p = Find(key);
        if (!p) continue;
        // Cleared before the callbacks, so a change made in one can queue the pair again.
        p->queued = false;
        const bool alive = InPhysics(*p->a) && InPhysics(*p->b);
        // A pair swept in step 7 enters with Dispatch(7) and, queued again, exits with
        // Dispatch(8). A collider that left physics ends the pair whatever its count.
        const bool touching = alive && (p->touching > 0 || p->sweptStep == step);
        // Only the net change is sent: a reported contact that ended and began again since the
        // last dispatch sends nothing.
        if (touching && !p->reported) {
            p->reported = true;
            SendEnter(*p);
        } else if (!touching && p->reported) {
            p->reported = false;
            SendExit(*p);
        }
        p = Find(key);
        // A pair queued again by a callback must stay, since its key is still ahead in the list.
        if (p && !p->reported && !p->queued && p->touching <= 0 && (p->sweptStep != step || !alive))
            pairs_.erase(key);
    }
    changed_.clear();
    --depth_;
}

// The pair is taken by value, so what callbacks do to the stored one does not alter this send.
void ContactPairs::SendEnter(Pair pair) {
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        ForEachReceiver(a, receivers_, [&b](Behaviour& r) { r.OnTriggerEnter(b); });
        ForEachReceiver(b, receivers_, [&a](Behaviour& r) { r.OnTriggerEnter(a); });
        return;
    }
    const Collision fromA = pair.enter;
    // The view from b is built now, with current velocities, while a's dates from the contact's
    // begin. Its points take b's height and its normals are reversed.
    Collision fromB = Seen(b, a);
    fromB.contactCount = fromA.contactCount;
    const float y = b.transform()->position().y;
    for (int i = 0; i < fromA.contactCount; ++i) {
        fromB.contacts[i] = {Vector3(fromA.contacts[i].point.x, y, fromA.contacts[i].point.z),
                             -fromA.contacts[i].normal};
    }
    ForEachReceiver(a, receivers_, [&fromA](Behaviour& r) { r.OnCollisionEnter(fromA); });
    ForEachReceiver(b, receivers_, [&fromB](Behaviour& r) { r.OnCollisionEnter(fromB); });
}

void ContactPairs::SendExit(Pair pair) {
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

}  // namespace engine
