#pragma once
// Box2D's callbacks of one world, relayed into its contact pairs: the contact filter reads the engine's
// 32-layer matrix (Box2D's category bits hold only 16 layers), and a contact that begins keeps its
// manifold's points for the collision entry. Included by the Box2D side's sources only.
#include <cstdint>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

namespace engine {

class Collider;
class ContactPairs;

class Box2DRelay final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Box2DRelay(ContactPairs& pairs) : pairs_(pairs) {}

    /// Whether two colliders may meet: not two of one rigid body, nor two static colliders of one
    /// object, and the layer matrix lets their layers collide.
    static bool Meet(const Collider& a, const Collider& b);
    static Collider* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    ContactPairs& pairs_;
};

}  // namespace engine
