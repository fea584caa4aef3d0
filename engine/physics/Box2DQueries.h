#pragma once
// Queries of the Box2D side of a physics world. Box2D's box queries return fattened candidates and its
// contact filter does not apply to queries: every candidate's exact shape and layer are tested here.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryHits.h"

class b2World;

namespace engine {

class Collider;
class ContactPairs;
class Rigidbody;

class Box2DQueries {
public:
    /// The stretch a collider's shape swept over in a step: its centre's path and the shape's reach.
    struct Path {
        Vector2 start;
        Vector2 end;
        float reach;
    };

    Box2DQueries(b2World& world, ContactPairs& pairs) : world_(world), pairs_(pairs) {}

    /// Adds the colliders on `layerMask` whose shape touches the circle, leaving out those whose shape
    /// centre lies within the squared distance `inner2` of `centre` (none when negative).
    void Overlap(const Vector2& centre, float radius, std::uint32_t layerMask, bool triggers, float inner2,
                 std::vector<OverlapFound>& found);
    /// Adds the colliders on `layerMask` that the segment hits; only the nearest with `nearestOnly`.
    void Raycast(const Vector2& from, const Vector2& to, std::uint32_t layerMask, bool triggers,
                 bool nearestOnly, std::vector<RayFound>& found);
    /// How far along the segment (0..1) the first solid collider lies that `rb`'s layer collides with,
    /// leaving out rb's own and, without `dynamicToo`, those of dynamic bodies; 1 when none.
    float SolidRayFraction(const Rigidbody& rb, const Vector2& from, const Vector2& to, bool dynamicToo,
                           Vector2* normal);
    /// Pairs `c`, which moved by `travel` in step `step`, with every collider its shape swept over when
    /// either is a trigger; returns the swept path.
    Path Sweep(Collider& c, const Vector2& travel, std::uint64_t step);

private:
    b2World& world_;
    ContactPairs& pairs_;
};

}  // namespace engine
