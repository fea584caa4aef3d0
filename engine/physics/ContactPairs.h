#pragma once
// The contact pairs of one physics world and the callbacks they send. Box2D's contact events
// (Box2DRelay), the crowd solver's (CrowdBodies) and the sweeps of fast bodies count a pair's touching
// contacts here; a pair whose state may have changed is queued. Dispatch sends the exits and entries of
// the queued pairs in key order, that is by the pair's colliders in join order, and for one pair the
// side of the collider that joined first hears first.
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Behaviour;
class Collider;

class ContactPairs {
public:
    struct Pair {
        Collider* a = nullptr;  // the one that joined first
        Collider* b = nullptr;
        int touching = 0;
        std::uint64_t sweptStep = 0;
        bool reported = false;
        bool queued = false;
        bool trigger = false;
        Collision enter;  // seen from a; built when the contact begins
    };

    ContactPairs() = default;
    ContactPairs(const ContactPairs&) = delete;
    ContactPairs& operator=(const ContactPairs&) = delete;

    static std::uint64_t Key(const Collider& a, const Collider& b);
    /// `other` as the other side of a collision seen from `self`, without contact points.
    static Collision Seen(Collider& self, Collider& other);

    Pair* Find(std::uint64_t key);
    /// The pair of two colliders, made when new; a trigger pair when either is built as a trigger.
    Pair& Touch(Collider& x, Collider& y);
    void Queue(std::uint64_t key, Pair& pair);
    /// A fast body's collider `c` swept over `other` during step `step`: they touch for that step.
    void Sweep(Collider& c, Collider& other, std::uint64_t step);
    /// Queues the pairs of the last step's sweeps, for their exits, and forgets them.
    void QueueSwept();
    /// Queues the pairs of the last step's sweeps that `c` is in.
    void QueueSweptOf(const Collider& c);
    /// The crowd solver forgets the contacts of what leaves it without events: the pairs it reported for
    /// `c` end here, and their exits go out with the next dispatch.
    void EndCrowdPairs(Collider& c);

    bool dispatching() const { return depth_ > 0; }
    /// Sends the queued pairs' exits and entries; a pair swept during `step` counts as touching.
    void Dispatch(std::uint64_t step);

private:
    void SendEnter(Pair pair);
    void SendExit(Pair pair);
    static bool InPhysics(const Collider& c);

    // Pairs come and go with contacts every step: their nodes are recycled rather than allocated.
    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::unordered_map<std::uint64_t, Pair> pairs_{&pool_};
    std::vector<std::uint64_t> changed_;
    std::vector<std::uint64_t> swept_;
    std::vector<Behaviour*> receivers_;
    int depth_ = 0;
};

}  // namespace engine
