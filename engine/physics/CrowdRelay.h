#pragma once
// The crowd solver's contact events of a step, relayed into the physics world's contact pairs: ends
// first, then begins, each in the solver's order; a begin keeps its point and normal for the collision
// entry. Each collider counts the pairs the solver reports touching (Collider's crowdPairs), so that
// the pairs of one that leaves the solver end with it.
namespace engine::crowd {
class CrowdWorld;
}  // namespace engine::crowd

namespace engine {

class ContactPairs;

class CrowdRelay {
public:
    explicit CrowdRelay(ContactPairs& pairs) : pairs_(pairs) {}

    void Relay(const crowd::CrowdWorld& cw);

private:
    ContactPairs& pairs_;
};

}  // namespace engine
