#pragma once
// Base of the colliders. A collider takes part in physics while it is enabled on an active object; it
// belongs to the nearest Rigidbody on its object or an ancestor (its attached rigid body), and is static
// without one. The physics world reads it at each step: a collider enabled since the last step joins at
// the next one, and changes of isTrigger, size, centre, object scale, layer or (for static colliders) the
// object's pose are applied there too. Disabling, deactivating or destroying it takes it out at once and
// sends the exits of everything it touched.
//
// On the plane a collider is a circle or an upright box; the object's scale applies to its size. A
// collider on a child of its rigid body's object keeps the offset it had when it joined.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    using Bases = BasesOf<Collider, Component>;
    /// A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing.
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
    }

    /// The rigid body this collider moves with, as of the last step; null when static or not in physics.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The collider's shape on the plane in its object's frame (x and z of the object's axes), scaled.
    struct PlanarShape {
        enum Kind : std::uint8_t { CIRCLE, BOX } kind = CIRCLE;
        Vector2 centre{0.f};
        float radius = 0.f;
        Vector2 halfExtents{0.f};
        friend bool operator==(const PlanarShape&, const PlanarShape&) = default;
    };
    /// The shape for an object of world scale `scale` (its lossyScale).
    virtual PlanarShape LocalShape(const Vector3& scale) const = 0;

private:
    friend class Box2DBodies;
    friend class Box2DQueries;
    friend class Box2DRelay;
    friend class ContactPairs;
    friend class CrowdBodies;
    friend class CrowdRelay;
    friend class PhysicsBackends;
    friend class PhysicsWorld;

    // Physics world state; a copy starts outside physics.
    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }

        PhysicsWorld* world = nullptr;
        Rigidbody* host = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;
        std::uint32_t id = 0;
        std::int32_t index = -1;
        bool hostDirty = true;
        bool builtTrigger = false;
        int builtLayer = 0;
        PlanarShape builtShape;
        Vector3 builtScale{1.f};
        // The object's transform changed since the physics world last read it.
        bool transformDirty = true;
        // What stands for the collider in the crowd solver: its crowd body, or the mirror of a static
        // collider or of a Box2D body's collider; and how many of its pairs the crowd solver reports
        // touching.
        enum Mirror : std::uint8_t { NONE, CROWD_BODY, STATIC, FOREIGN } mirror = NONE;
        std::uint32_t crowdIndex = 0;
        std::uint32_t crowdGeneration = 0;
        std::int32_t crowdPairs = 0;
        // Shape in the body's frame (Box2D coordinates), for exact queries.
        Vector2 bodyCentre{0.f};
        float bodyAngle = 0.f;
        float bodyRadius = 0.f;
        Vector2 bodyHalf{0.f};
        // Change detection of a static collider's pose.
        Vector3 seenPosition{0.f};
        Quaternion seenRotation{1.f, 0.f, 0.f, 0.f};
    };
    Link link_;
};

}  // namespace engine
