/*
 * Turns the crowd solver's contact events into changes of the shared pairs' touching counts and of
 * each collider's crowdPairs, queuing each pair it changes. Callbacks are not sent here but by
 * ContactPairs::Dispatch. Ends must run before begins, so that a contact lost and regained in one
 * step goes from 1 to 0 to 1 and the pair stays touching.
 */
#include "engine/physics/CrowdRelay.h"

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Collider* ColliderAt(std::uintptr_t userData) { return reinterpret_cast<Collider*>(userData); }

}  // namespace

void CrowdRelay::Relay(const crowd::CrowdWorld& cw) {
    auto other = [&cw](const crowd::ContactEvent& e) -> Collider* {
        // An index has meaning only together with the kind of body it refers to.
        switch (e.kind) {
            case crowd::ContactKind::CROWD:
                return ColliderAt(cw.UserData(crowd::BodyId{e.otherIndex, e.otherGeneration}));
            case crowd::ContactKind::STATIC:
                return ColliderAt(cw.UserData(crowd::StaticId{e.otherIndex, e.otherGeneration}));
            case crowd::ContactKind::FOREIGN:
                return ColliderAt(cw.UserData(crowd::ForeignId{e.otherIndex, e.otherGeneration}));
        }
        return nullptr;
    };
    for (const crowd::ContactEvent& e : cw.ContactEnds()) {
        Collider* a = ColliderAt(cw.UserData(e.body));
        Collider* b = other(e);
        if (!a || !b) continue;
        const std::uint64_t key = ContactPairs::Key(*a, *b);
        // EndCrowdPairs may already have zeroed this pair and its colliders' counts; a late end
        // must not take them below zero.
        if (ContactPairs::Pair* p = pairs_.Find(key); p && p->touching > 0) {
            --p->touching;
            --a->link_.crowdPairs;
            --b->link_.crowdPairs;
            pairs_.Queue(key, *p);
        }
    }
    for (const crowd::ContactEvent& e : cw.ContactBegins()) {
        Collider* a = ColliderAt(cw.UserData(e.body));
        Collider* b = other(e);
        if (!a || !b) continue;
        ContactPairs::Pair& p = pairs_.Touch(*a, *b);
        ++p.touching;
        ++a->link_.crowdPairs;
        ++b->link_.crowdPairs;
        if (!p.trigger && !p.reported) {
            // The event's normal pushes the crowd body (a) away from the other; p.a's pushes it from p.b.
            p.enter = ContactPairs::Seen(*p.a, *p.b);
            const Vector2 n = p.a == a ? e.normal : -e.normal;
            const float y = p.a->transform()->position().y;
            p.enter.contactCount = 1;
            // The solver's plane is the world's x and z: its (3, 5) becomes (3, height of p.a, 5).
            p.enter.contacts[0] = {Vector3(e.point.x, y, e.point.y), Vector3(n.x, 0.f, n.y)};
        }
        pairs_.Queue(ContactPairs::Key(*a, *b), p);
    }
}

}  // namespace engine
