// The crowd world's static colliders and foreign bodies: created, changed and destroyed between steps.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/ShapeMath.h"

namespace engine::crowd {
namespace {

// Keeps the inverse mass of a foreign body at 1e4 or less.
constexpr float kMinMass = 1e-4f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Layers are used as shift counts into 32-bit masks, where a count outside 0..31 would be
// undefined, so such a layer falls back to 0.
int Layer(int layer) {
    if (layer >= 0 && layer < 32) return layer;
    Log::Warning(fmt::format("Crowd: layer {} is out of 0..31; using 0", layer));
    return 0;
}

}  // namespace

// ---- static colliders ----

StaticId CrowdWorld::CreateStatic(const StaticDef& def) {
    if (!IsUsable(def.shape)) {
        Log::Warning("Crowd: a static collider with a non-finite or empty shape was refused");
        return {};
    }
    StaticDef d = def;
    d.layer = Layer(def.layer);
    return statics_.Create(d);
}

void CrowdWorld::DestroyStatic(StaticId id) {
    statics_.Destroy(id);
}

void CrowdWorld::SetStaticShape(StaticId id, const Shape& shape) {
    // A refused shape leaves the collider with the one it had.
    if (!IsUsable(shape)) {
        Log::Warning("Crowd: a non-finite or empty static shape was refused");
        return;
    }
    statics_.SetShape(id, shape);
}

std::uintptr_t CrowdWorld::UserData(StaticId id) const {
    const StaticSet::Entry* e = statics_.Find(id);
    return e ? e->userData : 0;
}

// ---- foreign bodies ----

const CrowdWorld::Foreign* CrowdWorld::Find(ForeignId id) const {
    // The generation tells a reused slot from its former owner, so an old id gives null even when
    // another body now lives at that index.
    return foreignHandles_.IsLive(id.index, id.generation) ? &foreigns_[id.index] : nullptr;
}

ForeignId CrowdWorld::CreateForeign(const ForeignDef& def) {
    if (!IsUsable(def.shape)) {
        Log::Warning("Crowd: a foreign body with a non-finite or empty shape was refused");
        return {};
    }
    const HandlePool::Handle h = foreignHandles_.Allocate();
    // Growing can move the array, so pointers from Find must not be kept across a creation.
    if (h.index >= foreigns_.size()) foreigns_.resize(h.index + 1);
    Foreign& f = foreigns_[h.index];
    // The slot may have belonged to a destroyed body; its velocity and impulse must not carry
    // over.
    f = Foreign{};
    f.local = def.shape;
    // Until the first SetForeignState the body stands as if at the origin with angle 0.
    f.placed = def.shape;
    f.rotation = Rotation(def.shape.angle);
    f.layer = static_cast<std::uint8_t>(Layer(def.layer));
    f.trigger = def.isTrigger;
    f.report = def.reportContacts;
    f.live = true;
    f.userData = def.userData;
    return {h.index, h.generation};
}

void CrowdWorld::DestroyForeign(ForeignId id) {
    if (!Find(id)) return;
    // The entry stays in the array so that other indices hold; BuildForeign skips it by this flag.
    foreigns_[id.index].live = false;
    foreignHandles_.Free(id.index);
}

void CrowdWorld::SetForeignState(ForeignId id, Vector2 position, float angle, Vector2 velocity, float mass) {
    if (!Find(id)) return;
    if (!Finite(position) || !std::isfinite(angle) || !Finite(velocity)) {
        Log::Warning("Crowd: a non-finite foreign body state was refused");
        return;
    }
    Foreign& f = foreigns_[id.index];
    const float c = std::cos(angle), s = std::sin(angle);
    // Rotates, then moves: with position (5, 0) and a quarter turn, a local (1, 0) lands at (5,
    // 1).
    auto place = [&](Vector2 v) { return position + Vector2(c * v.x - s * v.y, s * v.x + c * v.y); };
    // Starts from the local shape each time, so rounding does not build up from step to step.
    f.placed = f.local;
    f.placed.centre = place(f.local.centre);
    f.placed.end = place(f.local.end);
    f.placed.angle = f.local.angle + angle;
    f.rotation = Rotation(f.placed.angle);
    f.velocity = velocity;
    // A zero, negative or non-finite mass gives 0, which makes the body immovable to the crowd; a
    // mass of 2 gives 0.5.
    f.invMass = std::isfinite(mass) && mass > 0.f ? 1.f / std::max(mass, kMinMass) : 0.f;
}

Vector2 CrowdWorld::ForeignImpulse(ForeignId id) const {
    const Foreign* f = Find(id);
    return f ? f->impulse : Vector2(0.f);
}

std::uintptr_t CrowdWorld::UserData(ForeignId id) const {
    const Foreign* f = Find(id);
    return f ? f->userData : 0;
}

}  // namespace engine::crowd
