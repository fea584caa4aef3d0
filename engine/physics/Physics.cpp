/*
 * Answers physics queries for the current world and holds the physics settings that all worlds
 * share. Each query looks up the current PhysicsWorld afresh, drops y from its positions and
 * directions, resolves the trigger setting and forwards to that world; without one it finds
 * nothing. The settings live in a single State() object and so outlast a change of world. Edits to
 * the layer matrix raise a version number, which PhysicsBackends compares with its own copy to
 * know when to filter contacts again.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kLayers = 32;

// Bit b of collides[a] says whether layers a and b collide, and bit a of collides[b] always
// matches it, so reading one row is enough. `version` counts changes of this matrix only; crowd
// layers, threads and the trigger setting leave it alone.
struct Settings {
    std::array<std::uint32_t, kLayers> collides;
    std::uint32_t version = 1;
    std::uint32_t crowdLayers = 0;
    int threads = 1;
    bool queriesHitTriggers = true;
    Settings() { collides.fill(Physics::kAllLayers); }
};

Settings& State() {
    static Settings s;
    return s;
}

PhysicsWorld* CurrentPhysics() {
    World* w = World::Current();
    return w ? w->FindSystem<PhysicsWorld>() : nullptr;
}

bool HitsTriggers(QueryTriggerInteraction t) {
    return t == QueryTriggerInteraction::UseGlobal ? State().queriesHitTriggers
                                                   : t == QueryTriggerInteraction::Collide;
}

// Guards array index and shift alike: shifting a 32-bit value by 32 or by a negative count is
// undefined.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayers;
}

}  // namespace

// The parameter only selects the overload by enum type. The table is static, so the returned span
// stays valid after the call.
std::span<const EnumName> EnumNames(CollisionDetectionMode) {
    static constexpr EnumName names[] = {
        {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
    return names;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

// World x and z become the plane's x and y: a centre of (3, 9, 4) queries around (3, 4).
int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = CurrentPhysics();
    return pw ? pw->OverlapCircle(Vector2(centre.x, centre.z), radius, results, layerMask,
                                  HitsTriggers(triggers))
              : 0;
}

int Physics::OverlapRingNonAlloc(const Vector3& centre, float innerRadius, float radius,
                                 std::span<Collider*> results, std::uint32_t layerMask,
                                 QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = CurrentPhysics();
    return pw ? pw->OverlapCircle(Vector2(centre.x, centre.z), radius, results, layerMask,
                                  HitsTriggers(triggers), std::max(innerRadius, 0.f))
              : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out(64);
    for (;;) {
        // A full buffer may have cut results off, so only a count below the size ends the loop.
        // Exactly 64 finds run again with 256 slots, then 1024 and so on.
        const int n = OverlapSphereNonAlloc(centre, radius, out, layerMask, triggers);
        if (static_cast<std::size_t>(n) < out.size()) {
            out.resize(static_cast<std::size_t>(n));
            return out;
        }
        out.resize(out.size() * 4);
    }
}

// The caller's `hit` serves as a buffer of one, and the last argument, true where RaycastNonAlloc
// passes false, asks for the nearest hit only. Without a physics world `hit` stays untouched.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = CurrentPhysics();
    if (!pw) return false;
    return pw->RaycastAll(Vector2(origin.x, origin.z), Vector2(direction.x, direction.z), maxDistance,
                          origin.y, std::span<RaycastHit>(&hit, 1), layerMask, HitsTriggers(triggers),
                          true) > 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = CurrentPhysics();
    if (!pw) return 0;
    return pw->RaycastAll(Vector2(origin.x, origin.z), Vector2(direction.x, direction.z), maxDistance,
                          origin.y, results, layerMask, HitsTriggers(triggers), false);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* pw = CurrentPhysics()) pw->SyncTransforms();
}

bool Physics::queriesHitTriggers() {
    return State().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    State().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers must be from 0 to 31 (got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2) + ")");
        return;
    }
    Settings& s = State();
    // Both rows change together to stay symmetric: ignoring 3 and 5 clears bit 5 of row 3 and bit
    // 3 of row 5. The old values are kept so that a call that changes nothing leaves the version
    // alone and causes no refiltering.
    const std::uint32_t before1 = s.collides[layer1], before2 = s.collides[layer2];
    if (ignore) {
        s.collides[layer1] &= ~(1u << layer2);
        s.collides[layer2] &= ~(1u << layer1);
    } else {
        s.collides[layer1] |= 1u << layer2;
        s.collides[layer2] |= 1u << layer1;
    }
    if (s.collides[layer1] != before1 || s.collides[layer2] != before2) ++s.version;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range reads as not ignored, though LayerCollisionMask gives it an empty mask.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return ((State().collides[layer1] >> layer2) & 1u) == 0;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
    return ValidLayer(layer) ? State().collides[layer] : 0u;
}

void Physics::ResetLayerCollisionMatrix() {
    Settings& s = State();
    for (std::uint32_t& m : s.collides) {
        if (m != kAllLayers) {
            // One differing row resets all rows and raises the version once; a matrix already at
            // its default keeps its version.
            s.collides.fill(kAllLayers);
            ++s.version;
            return;
        }
    }
}

std::uint32_t Physics::layerMatrixVersion() {
    return State().version;
}

void Physics::SetCrowdLayer(int layer, bool crowd) {
    if (!ValidLayer(layer)) {
        Log::Error("SetCrowdLayer: layers must be from 0 to 31 (got " + std::to_string(layer) + ")");
        return;
    }
    std::uint32_t& m = State().crowdLayers;
    m = crowd ? (m | (1u << layer)) : (m & ~(1u << layer));
}

bool Physics::IsCrowdLayer(int layer) {
    return ValidLayer(layer) && ((State().crowdLayers >> layer) & 1u);
}

void Physics::SetThreadCount(int threads) {
    State().threads = std::clamp(threads, 1, 8);
}

int Physics::threadCount() {
    return State().threads;
}

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
