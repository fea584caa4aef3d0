#pragma once
// What each backend finds for one query of the physics world, before PhysicsWorld merges the two lists:
// by distance (squared, for overlaps) or ray fraction, then by the collider's join order.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct OverlapFound {
    float d2;
    std::uint32_t id;
    Collider* collider;
};

struct RayFound {
    float fraction;
    std::uint32_t id;
    Collider* collider;
    Vector2 point;
    Vector2 normal;
};

}  // namespace engine
