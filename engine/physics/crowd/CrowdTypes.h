#pragma once
// Records of the crowd solver's API: handles, shapes, definitions, contact events and query results.
// Coordinates are planar (the engine's x and z as x and y), angles in radians with Box2D's sign.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::crowd {

/// Handles are generation-checked: a handle of something destroyed stays invalid even once its index is
/// reused. A default handle is invalid. Indices are freed only after the step that follows the destroy,
/// so no contact, cached impulse or event of that step can mistake a new body for the old one.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};
struct StaticId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(const StaticId&, const StaticId&) = default;
};
struct ForeignId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(const ForeignId&, const ForeignId&) = default;
};

/// The shape of a static collider or a foreign body, as seen from above: a circle (spheres, upright
/// capsules), a capsule lying on the plane (segment a-b swept by radius), or a box turned by angle.
struct Shape {
    enum Kind : std::uint8_t { CIRCLE, CAPSULE, BOX } kind = CIRCLE;
    /// CIRCLE and BOX: the centre. CAPSULE: the first end of the segment.
    Vector2 centre{0.f};
    /// CAPSULE: the second end of the segment.
    Vector2 end{0.f};
    /// CIRCLE and CAPSULE.
    float radius = 0.5f;
    /// BOX.
    Vector2 halfExtents{0.5f};
    float angle = 0.f;

    static Shape Circle(Vector2 c, float r) { return {CIRCLE, c, c, r, Vector2(0.f), 0.f}; }
    static Shape Capsule(Vector2 a, Vector2 b, float r) { return {CAPSULE, a, b, r, Vector2(0.f), 0.f}; }
    static Shape Box(Vector2 c, Vector2 half, float angle = 0.f) { return {BOX, c, c, 0.f, half, angle}; }
};

/// The world's settings. Out-of-range values are replaced (see each field) with a warning.
struct WorldDef {
    /// Largest radius of a crowd body, and the radius of bodies that give none; > 0 (else 0.5).
    float radius = 0.5f;
    /// Distance at which contacts are made ahead of touching; the grid's cell is 2 * radius + margin, so
    /// one look at the neighbouring cells finds every contact a step can close. > 0 (else 0.3).
    float margin = 0.3f;
    /// Dynamic crowd bodies move at most this fast; lowered for a step when two bodies closing at that
    /// speed could cross the margin in it (margin / (2 dt)). > 0 (else 5).
    float maxSpeed = 5.f;
    /// The grid's area. Bodies are kept inside it: a position outside is clamped onto it (with a warning
    /// when a caller sets it, silently when the step takes a body there). The edges stop bodies but push
    /// nothing back, so keep the level's walls inside the area. max > min on both axes (else -100..100);
    /// the cell grows when the area would need more than 1,048,576 cells.
    Vector2 boundsMin{-100.f};
    Vector2 boundsMax{100.f};
    /// Sequential-impulse passes per step; 1..64 (else 8).
    int velocityIterations = 8;
    /// Share of the penetration beyond `slop` (units, >= 0, else 0.005) pushed out per step; 0..1
    /// (else 0.3).
    float pushFactor = 0.3f;
    float slop = 0.005f;
    /// Share pushed out on top of that of the penetration beyond `deepPenetration` radii, so that deep
    /// overlaps (bodies squeezed against a pillar by a packed crowd) clear sooner; 0..1 (else 0.9), and
    /// deepPenetration > 0 (else 0.3).
    float deepPushFactor = 0.9f;
    float deepPenetration = 0.3f;
    /// Threads that step the world, the caller's included: 1..8 (else clamped). The result is
    /// bit-identical for every thread count.
    int threads = 1;
    /// Smaller crowds step on the caller's thread alone (a short step gains nothing from others); the
    /// result is the same either way. >= 0 (else 2048).
    int minParallelBodies = 2048;
};

/// A crowd body: a circle.
struct BodyDef {
    Vector2 position{0.f};
    /// 0 < radius <= the world's radius (else the world's radius).
    float radius = 0.f;
    Vector2 velocity{0.f};
    /// > 0 (else 1e-4). Ignored while kinematic.
    float mass = 1.f;
    /// A kinematic body moves only by MoveBody or SetPosition, pushes dynamic bodies and is pushed by
    /// nothing; two kinematic bodies never make a contact.
    bool kinematic = false;
    /// 0..31 (else 0); which other layers it meets is the world's layer matrix.
    int layer = 0;
    /// Ask for begin/end events of this body's contacts (see World::ContactBegins).
    bool reportContacts = false;
    /// Breaks ties in query results; the integration passes the collider's join order.
    std::uint32_t orderKey = 0;
    std::uintptr_t userData = 0;
};

/// A static collider: a wall, a prop, a pillar or a trigger zone.
struct StaticDef {
    Shape shape;
    int layer = 0;
    /// A trigger reports overlaps and pushes nothing.
    bool isTrigger = false;
    bool reportContacts = false;
    std::uintptr_t userData = 0;
};

/// A body stepped elsewhere (Box2D) that the crowd meets: the character, a moving prop, a projectile.
/// Its state is set before each step; the impulse the crowd gave it is read after.
struct ForeignDef {
    Shape shape;
    int layer = 0;
    bool isTrigger = false;
    bool reportContacts = false;
    std::uintptr_t userData = 0;
};

enum class ContactKind : std::uint8_t { CROWD, STATIC, FOREIGN };

/// A contact that began or ended in the last step, between a crowd body and `other` of `kind` (for
/// CROWD, the body is the one with the lower index). Contacts are judged on the positions at the start
/// of the step: touching means the shapes overlap or meet at the rim. A pair is reported when either
/// side asked for events. Triggers report overlaps and push nothing.
struct ContactEvent {
    ContactKind kind = ContactKind::CROWD;
    bool trigger = false;
    BodyId body;
    /// BodyId, StaticId or ForeignId by kind.
    std::uint32_t otherIndex = 0;
    std::uint32_t otherGeneration = 0;
    /// Begins only: unit vector on the plane pushing the body away from the other, and the point on the
    /// body's rim where they meet.
    Vector2 normal{0.f};
    Vector2 point{0.f};
};

/// A crowd body found by an overlap: its squared distance from the query's centre, and its order key.
struct OverlapHit {
    BodyId body;
    float distanceSquared = 0.f;
    std::uint32_t orderKey = 0;
};

/// A crowd body hit by a ray: where, the outward normal there, and the distance along the ray.
struct RayHit {
    BodyId body;
    Vector2 point{0.f};
    Vector2 normal{0.f};
    float fraction = 0.f;
    float distance = 0.f;
    std::uint32_t orderKey = 0;
};

}  // namespace engine::crowd
