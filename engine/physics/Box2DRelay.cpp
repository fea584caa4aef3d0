/*
 * Turns Box2D's contact callbacks into touch counts on the engine's contact pairs. ShouldCollide
 * lets Meet decide which fixtures may form a contact; BeginContact and EndContact then raise and
 * lower the pair's count and queue it. A solid pair not yet reported also stores its contact
 * points.
 */
#include "engine/physics/Box2DRelay.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Vector3 OnPlane(const b2Vec2& v, float y = 0.f) { return {v.x, y, v.y}; }

}  // namespace

bool Box2DRelay::Meet(const Collider& a, const Collider& b) {
    // Hosts are compared only when `a` has one: two static colliders both have a null host and
    // would otherwise count as parts of the same body.
    if (a.link_.host) {
        if (a.link_.host == b.link_.host) return false;
    } else if (!b.link_.host && a.gameObject() == b.gameObject()) {
        return false;
    }
    return (Physics::LayerCollisionMask(a.link_.builtLayer) >> b.link_.builtLayer) & 1u;
}

bool Box2DRelay::ShouldCollide(b2Fixture* a, b2Fixture* b) { return Meet(*ColliderOf(a), *ColliderOf(b)); }

void Box2DRelay::BeginContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    ContactPairs::Pair& p = pairs_.Touch(*ca, *cb);
    ++p.touching;
    if (!p.trigger && !p.reported) {
        // The manifold is at hand only now: keep the entry's contact points, seen from p.a.
        p.enter = ContactPairs::Seen(*p.a, *p.b);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; p.a's normal points away from p.b.
        const b2Vec2 n = p.a == ca ? -wm.normal : wm.normal;
        const int count = std::min(contact->GetManifold()->pointCount, 2);
        // The plane has no height, so the contact points take that of p.a's object.
        const float y = p.a->transform()->position().y;
        p.enter.contactCount = count;
        for (int i = 0; i < count; ++i) p.enter.contacts[i] = {OnPlane(wm.points[i], y), OnPlane(n)};
    }
    pairs_.Queue(ContactPairs::Key(*ca, *cb), p);
}

void Box2DRelay::EndContact(b2Contact* contact) {
    const std::uint64_t key =
        ContactPairs::Key(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
    // An end whose pair is no longer held is ignored, so no count is lowered for it.
    if (ContactPairs::Pair* p = pairs_.Find(key)) {
        --p->touching;
        pairs_.Queue(key, *p);
    }
}

}  // namespace engine
