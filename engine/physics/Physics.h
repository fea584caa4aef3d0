#pragma once
// Queries of the current world's physics and the layer collision matrix.
//
// Queries work on the plane: y of positions and directions is ignored, and they see the colliders as of
// the last physics step (transform changes since then show at the next step; Physics::SyncTransforms
// applies them now). Colliders of inactive objects and disabled colliders are never found.
//
// Order of results: OverlapSphere* by distance from the query's centre to the collider's centre, then by
// the order colliders joined the physics world; RaycastNonAlloc by hit distance, then join order. A full
// buffer keeps the first results in that order.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    /// Fills `results` with the colliders on `layerMask` whose shape touches the circle (touching at the
    /// rim counts); returns how many it wrote.
    static int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As OverlapSphereNonAlloc, keeping only the colliders whose shape centre lies strictly farther than
    /// `innerRadius` from `centre`: what a front growing from `innerRadius` to `radius` passes. A full
    /// buffer keeps the nearest of those, so colliders the front passed earlier never crowd them out.
    static int OverlapRingNonAlloc(const Vector3& centre, float innerRadius, float radius,
                                   std::span<Collider*> results, std::uint32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& centre, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True on a hit within `maxDistance`, with the nearest hit in `hit`. A ray that starts inside a
    /// collider does not hit that collider. Rays are cut at 100,000 units.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first, at most the buffer's size; returns the count.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Applies transform and collider changes made since the last step to the current world's physics
    /// now, so queries see them. Refused (logged) inside physics callbacks.
    static void SyncTransforms();

    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Layer collision matrix, shared by every world; all pairs collide at first. Colliders on ignored
    /// layer pairs neither collide nor trigger; a change takes effect at the next step and ends the
    /// contacts it forbids with their exits.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Bit mask of the layers that `layer` collides with.
    static std::uint32_t LayerCollisionMask(int layer);
    /// Every pair collides again.
    static void ResetLayerCollisionMatrix();
    /// Changes each time the matrix does.
    static std::uint32_t layerMatrixVersion();

    /// Rigid bodies on a crowd layer join the crowd solver as Rigidbody::crowdBody asks (see there). No
    /// layer is one at first; a change applies to bodies as they next join physics.
    static void SetCrowdLayer(int layer, bool crowd = true);
    static bool IsCrowdLayer(int layer);
    /// Threads that step the crowd solver, the caller's included (1..8, else clamped; default 1). Results
    /// are bit-identical for every count; a change applies at the next step.
    static void SetThreadCount(int threads);
    static int threadCount();

    static constexpr float kInfinity = 3.4e38f;
};

/// Registers Rigidbody, SphereCollider, CapsuleCollider and BoxCollider for content.
void RegisterPhysicsTypes();

}  // namespace engine
