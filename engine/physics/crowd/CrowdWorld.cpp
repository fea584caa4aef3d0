// The crowd world's settings and bodies: creating, changing and destroying them between steps, with the
// checks that keep bad input out of the step.
#include "engine/physics/crowd/CrowdWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/crowd/Workers.h"

namespace engine::crowd {
namespace {

// The sort clears a counter per cell each step: this many cost about 0.2 ms.
constexpr int kMaxCells = 1 << 20;
// Keeps the inverse mass finite and at most 10,000.
constexpr float kMinMass = 1e-4f;

// One bad component is enough to reject the whole vector.
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The layer indexes the 32 entries of layerMasks_ and stands for one bit of a 32-bit mask, so
// nothing outside 0..31 may get past here.
int Layer(int layer) {
    if (layer >= 0 && layer < 32) return layer;
    Log::Warning(fmt::format("Crowd: layer {} is out of 0..31; using 0", layer));
    return 0;
}

// Infinity is rejected as well as zero and NaN, because its inverse would be 0, the value that
// marks a body as immovable. A mass of 0.00005 is raised to 0.0001.
float CheckedMass(float mass) {
    if (std::isfinite(mass) && mass >= kMinMass) return mass;
    Log::Warning(fmt::format("Crowd: mass {} is not a positive number; using {}", mass, kMinMass));
    return kMinMass;
}

// The caller works out `ok`, since each setting has its own range. Value and fallback share T, so
// a float field needs a float fallback (5.f, not 5).
template <class T>
void Replace(T& value, bool ok, T fallback, const char* name) {
    if (ok) return;
    Log::Warning(fmt::format("Crowd: {} {} is out of range; using {}", name, value, fallback));
    value = fallback;
}

// Takes and returns a copy, so the constructor can initialise def_ with values already checked.
// The thread count is not handled here; the constructor clamps it.
WorldDef Checked(WorldDef d) {
    Replace(d.radius, std::isfinite(d.radius) && d.radius > 0.f, 0.5f, "radius");
    Replace(d.margin, std::isfinite(d.margin) && d.margin > 0.f, 0.3f, "margin");
    Replace(d.maxSpeed, std::isfinite(d.maxSpeed) && d.maxSpeed > 0.f, 5.f, "maxSpeed");
    Replace(d.velocityIterations, d.velocityIterations >= 1 && d.velocityIterations <= 64, 8,
            "velocityIterations");
    Replace(d.pushFactor, std::isfinite(d.pushFactor) && d.pushFactor >= 0.f && d.pushFactor <= 1.f, 0.3f,
            "pushFactor");
    Replace(d.slop, std::isfinite(d.slop) && d.slop >= 0.f, 0.005f, "slop");
    Replace(d.deepPushFactor,
            std::isfinite(d.deepPushFactor) && d.deepPushFactor >= 0.f && d.deepPushFactor <= 1.f, 0.9f,
            "deepPushFactor");
    Replace(d.deepPenetration, std::isfinite(d.deepPenetration) && d.deepPenetration > 0.f, 0.3f,
            "deepPenetration");
    Replace(d.minParallelBodies, d.minParallelBodies >= 0, 2048, "minParallelBodies");
    // Written as the negation of what is wanted, so that a NaN, which fails every comparison, also
    // ends in the fallback. Both corners are replaced together, since one old corner with one
    // default could still be empty.
    if (!(Finite(d.boundsMin) && Finite(d.boundsMax) && d.boundsMax.x > d.boundsMin.x &&
          d.boundsMax.y > d.boundsMin.y)) {
        Log::Warning("Crowd: bounds are empty or not finite; using -100..100");
        d.boundsMin = Vector2(-100.f);
        d.boundsMax = Vector2(100.f);
    }
    return d;
}

}  // namespace

// All arrays must have the same length, because a slot number indexes each of them and size()
// looks at pos alone. An array added to Slots needs a line here too.
void CrowdWorld::Slots::Resize(std::size_t n) {
    pos.resize(n);
    vel.resize(n);
    invMass.resize(n);
    radius.resize(n);
    id.resize(n);
    orderKey.resize(n);
    cell.resize(n);
    layer.resize(n);
    flags.resize(n);
}

CrowdWorld::CrowdWorld(const WorldDef& def) : def_(Checked(def)) {
    // All bits set: every layer meets every other until SetLayerCollisionMask says otherwise.
    layerMasks_.fill(0xFFFFFFFFu);
    def_.threads = std::clamp(def_.threads, 1, Workers::kMaxThreads);
    workers_ = std::make_unique<Workers>(def_.threads);
    MakeGrid();
}

// Defined here, where Workers is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CrowdWorld::~CrowdWorld() = default;

// Derives everything that depends on the radius, margin and bounds in def_, so def_ must be final
// before the call. With the defaults reach_ is 1.3 and deepAt_ is 0.15, and the 200 by 200 area
// takes 154 * 154 = 23,716 cells.
void CrowdWorld::MakeGrid() {
    reach_ = 2.f * def_.radius + def_.margin;
    deepAt_ = def_.deepPenetration * def_.radius;
    const Vector2 size = def_.boundsMax - def_.boundsMin;
    float cell = reach_;
    // A larger cell still finds every contact; it only costs more tests per body.
    const double cells = std::ceil(size.x / cell) * std::ceil(size.y / cell);
    if (cells > kMaxCells) {
        // Cell count falls with the square of the cell size, hence the root; the extra 1% leaves
        // room for rounding columns and rows up. A 2000 by 2000 area at 1.3 needs 1539 * 1539
        // cells, so the cell grows to about 1.973 and the grid to 1014 * 1014 = 1,028,196.
        cell *= static_cast<float>(std::sqrt(cells / kMaxCells)) * 1.01f;
        Log::Warning(fmt::format("Crowd: the area needs too many cells; cells grow to {:.3f}", cell));
    }
    grid_.min = def_.boundsMin;
    grid_.max = def_.boundsMax;
    grid_.cell = cell;
    grid_.invCell = 1.f / cell;
    grid_.cols = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
    grid_.rows = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
    cellStart_.assign(static_cast<std::size_t>(grid_.cellCount()) + 1, 0);
    statics_.Invalidate();
}

void CrowdWorld::SetBounds(Vector2 min, Vector2 max) {
    if (!(Finite(min) && Finite(max) && max.x > min.x && max.y > min.y)) {
        Log::Warning("Crowd: bounds that are empty or not finite were refused");
        return;
    }
    def_.boundsMin = min;
    def_.boundsMax = max;
    MakeGrid();
    int clamped = 0;
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const Vector2 p = grid_.Clamp(slots_.pos[s]);
        // Adds 0 or 1. Destroyed bodies still hold a slot until the sort, but are left out of the
        // count.
        clamped += (slots_.flags[s] & DEAD) == 0 && p != slots_.pos[s];
        slots_.pos[s] = p;
        // The flag must go together with the moved_ list emptied below: a flag left set would make
        // MarkMoved skip the body after the next sort.
        slots_.flags[s] = static_cast<std::uint8_t>(slots_.flags[s] & ~MOVED);
    }
    if (clamped > 0)
        Log::Warning(fmt::format("Crowd: {} bodies outside the new area were clamped onto it", clamped));
    // The old cells mean nothing in the new grid: every body counts as new until the next step sorts it.
    binnedCount_ = 0;
    moved_.clear();
}

void CrowdWorld::SetThreadCount(int threads) {
    threads = std::clamp(threads, 1, Workers::kMaxThreads);
    if (threads == workers_->threadCount()) return;
    // The new workers are built before the assignment destroys the old ones, so both sets exist
    // for a moment.
    workers_ = std::make_unique<Workers>(threads);
    def_.threads = threads;
}

int CrowdWorld::threadCount() const {
    return workers_->threadCount();
}

void CrowdWorld::SetLayerCollisionMask(int layer, std::uint32_t mask) {
    if (layer < 0 || layer >= 32) {
        Log::Warning(fmt::format("Crowd: layer {} is out of 0..31; mask ignored", layer));
        return;
    }
    // Changes one direction only. To part layers 2 and 5, clear bit 5 in the mask of layer 2 and
    // bit 2 in the mask of layer 5.
    layerMasks_[static_cast<std::size_t>(layer)] = mask;
}

// ---- crowd bodies ----

const CrowdWorld::BodyEntry* CrowdWorld::Entry(BodyId id) const {
    // Check this before reading slotOf_: a destroyed body has kNone there, which is no usable
    // slot. The pointer goes into bodies_, which CreateBody may resize, so don't keep it across a
    // creation.
    return bodyHandles_.IsLive(id.index, id.generation) ? &bodies_[id.index] : nullptr;
}

CrowdWorld::BodyEntry* CrowdWorld::Entry(BodyId id) {
    return bodyHandles_.IsLive(id.index, id.generation) ? &bodies_[id.index] : nullptr;
}

bool CrowdWorld::IsValid(BodyId id) const {
    return Entry(id) != nullptr;
}

BodyId CrowdWorld::CreateBody(const BodyDef& def) {
    if (!Finite(def.position) || !Finite(def.velocity)) {
        Log::Warning("Crowd: a body with a non-finite position or velocity was refused");
        return {};
    }
    Vector2 p = grid_.Clamp(def.position);
    if (p != def.position) {
        Log::Warning(fmt::format("Crowd: body position ({}, {}) is outside the area; clamped onto it",
                                 def.position.x, def.position.y));
    }
    const HandlePool::Handle h = bodyHandles_.Allocate();
    if (h.index >= bodies_.size()) bodies_.resize(h.index + 1);
    BodyEntry& e = bodies_[h.index];
    // The index may have belonged to an earlier body, whose move request and user data must not
    // carry over.
    e = BodyEntry{};
    // Stored for kinematic bodies too, so that SetKinematic can give the body its mass back later.
    e.mass = CheckedMass(def.mass);
    e.userData = def.userData;
    // New bodies go at the end, past binnedCount_, and wait there for the next sort to place them
    // among the cells.
    const std::size_t slot = slots_.size();
    slots_.Resize(slot + 1);
    if (h.index >= slotOf_.size()) slotOf_.resize(h.index + 1);
    slotOf_[h.index] = static_cast<std::uint32_t>(slot);
    slots_.pos[slot] = p;
    slots_.vel[slot] = def.kinematic ? Vector2(0.f) : def.velocity;
    // An inverse mass of 0 is what makes a kinematic body immovable to impulses; a mass of 2 gives
    // 0.5.
    slots_.invMass[slot] = def.kinematic ? 0.f : 1.f / e.mass;
    slots_.radius[slot] = CheckedRadius(def.radius);
    slots_.id[slot] = h.index;
    slots_.orderKey[slot] = def.orderKey;
    slots_.cell[slot] = grid_.CellOf(p);
    slots_.layer[slot] = static_cast<std::uint8_t>(Layer(def.layer));
    slots_.flags[slot] =
        static_cast<std::uint8_t>((def.kinematic ? KINEMATIC : 0) | (def.reportContacts ? REPORT : 0));
    ++liveBodies_;
    return {h.index, h.generation};
}

void CrowdWorld::DestroyBody(BodyId id) {
    BodyEntry* e = Entry(id);
    if (!e) return;
    // The slot is only flagged, not removed: closing the gap now would shift other bodies and
    // break slotOf_ and the cell ranges of the last sort.
    slots_.flags[slotOf_[id.index]] |= DEAD;
    slotOf_[id.index] = kNone;
    // The index may still be listed in moveRequests_; clearing the flag withdraws the request.
    e->moveRequested = false;
    bodyHandles_.Free(id.index);
    --liveBodies_;
}

// An invalid handle gives the origin, which is also a possible position, so use IsValid to tell
// them apart.
Vector2 CrowdWorld::Position(BodyId id) const {
    const BodyEntry* e = Entry(id);
    return e ? slots_.pos[slotOf_[id.index]] : Vector2(0.f);
}

Vector2 CrowdWorld::Velocity(BodyId id) const {
    const BodyEntry* e = Entry(id);
    return e ? slots_.vel[slotOf_[id.index]] : Vector2(0.f);
}

void CrowdWorld::GetState(BodyId id, Vector2& position, Vector2& velocity) const {
    if (!Entry(id)) return;
    const std::uint32_t s = slotOf_[id.index];
    position = slots_.pos[s];
    velocity = slots_.vel[s];
}

// Notes a teleport that leaves the cell the last sort chose, so that the body can still be found.
// Call it after writing the new position, which it reads. Slots past binnedCount_ belong to no
// cell range yet and need no note. slots_.cell keeps the sorted cell, and a body that returns to
// it stays listed.
void CrowdWorld::MarkMoved(std::uint32_t slot) {
    if (slot >= binnedCount_ || (slots_.flags[slot] & MOVED)) return;
    const std::uint32_t cell = grid_.CellOf(slots_.pos[slot]);
    if (cell == slots_.cell[slot]) return;
    slots_.flags[slot] |= MOVED;
    moved_.push_back(slot);
}

void CrowdWorld::SetPosition(BodyId id, Vector2 p) {
    const BodyEntry* e = Entry(id);
    if (!e) return;
    if (!Finite(p)) {
        Log::Warning("Crowd: a non-finite body position was refused");
        return;
    }
    const Vector2 clamped = grid_.Clamp(p);
    if (clamped != p) {
        Log::Warning(
            fmt::format("Crowd: body position ({}, {}) is outside the area; clamped onto it", p.x, p.y));
    }
    // Velocity is left alone, so a dynamic body goes on from the new place at its old speed.
    slots_.pos[slotOf_[id.index]] = clamped;
    MarkMoved(slotOf_[id.index]);
}

void CrowdWorld::SetVelocity(BodyId id, Vector2 v) {
    const BodyEntry* e = Entry(id);
    if (!e || (slots_.flags[slotOf_[id.index]] & KINEMATIC)) return;
    if (!Finite(v)) {
        Log::Warning("Crowd: a non-finite body velocity was refused");
        return;
    }
    slots_.vel[slotOf_[id.index]] = v;
}

void CrowdWorld::ApplyVelocityChange(BodyId id, Vector2 dv) {
    const BodyEntry* e = Entry(id);
    if (!e || (slots_.flags[slotOf_[id.index]] & KINEMATIC)) return;
    // Going through SetVelocity means a sum that is not finite is refused and the old velocity
    // kept.
    SetVelocity(id, slots_.vel[slotOf_[id.index]] + dv);
}

void CrowdWorld::ApplyImpulse(BodyId id, Vector2 impulse) {
    const BodyEntry* e = Entry(id);
    if (!e) return;
    // An impulse of (6, 0) on a mass of 2 adds (3, 0) to the velocity. Kinematic bodies are turned
    // away by the call.
    ApplyVelocityChange(id, impulse / e->mass);
}

void CrowdWorld::MoveBody(BodyId id, Vector2 target) {
    BodyEntry* e = Entry(id);
    if (!e) return;
    if (!Finite(target)) {
        Log::Warning("Crowd: a non-finite move target was refused");
        return;
    }
    // The flag keeps each body in the list once; of several requests before a step, the last
    // target wins. Unlike SetPosition, a target outside the area is clamped without a warning.
    if (!e->moveRequested) moveRequests_.push_back(id.index);
    e->moveRequested = true;
    e->moveTarget = grid_.Clamp(target);
}

void CrowdWorld::SetKinematic(BodyId id, bool kinematic) {
    const BodyEntry* e = Entry(id);
    if (!e) return;
    std::uint8_t& f = slots_.flags[slotOf_[id.index]];
    // Setting the state a body already has must not reach the lines below, which would stop a
    // moving body.
    if (((f & KINEMATIC) != 0) == kinematic) return;
    f = static_cast<std::uint8_t>(kinematic ? (f | KINEMATIC) : (f & ~KINEMATIC));
    slots_.invMass[slotOf_[id.index]] = kinematic ? 0.f : 1.f / e->mass;
    // Cleared in both directions: a body turned dynamic starts at rest instead of keeping the
    // velocity of its last move.
    slots_.vel[slotOf_[id.index]] = Vector2(0.f);
}

bool CrowdWorld::IsKinematic(BodyId id) const {
    const BodyEntry* e = Entry(id);
    return e && (slots_.flags[slotOf_[id.index]] & KINEMATIC);
}

void CrowdWorld::SetMass(BodyId id, float mass) {
    BodyEntry* e = Entry(id);
    if (!e) return;
    e->mass = CheckedMass(mass);
    // A kinematic body keeps its inverse mass of 0; the new mass takes effect when it turns
    // dynamic.
    if (!(slots_.flags[slotOf_[id.index]] & KINEMATIC)) slots_.invMass[slotOf_[id.index]] = 1.f / e->mass;
}

float CrowdWorld::CheckedRadius(float radius) const {
    return std::isfinite(radius) && radius > 0.f && radius <= def_.radius ? radius : def_.radius;
}

void CrowdWorld::SetRadius(BodyId id, float radius) {
    if (IsValid(id)) slots_.radius[slotOf_[id.index]] = CheckedRadius(radius);
}

float CrowdWorld::Radius(BodyId id) const {
    return IsValid(id) ? slots_.radius[slotOf_[id.index]] : 0.f;
}

// A kinematic body reports its stored mass, not infinity or 0; 0 means an invalid handle.
float CrowdWorld::Mass(BodyId id) const {
    const BodyEntry* e = Entry(id);
    return e ? e->mass : 0.f;
}

void CrowdWorld::SetLayer(BodyId id, int layer) {
    if (IsValid(id)) slots_.layer[slotOf_[id.index]] = static_cast<std::uint8_t>(Layer(layer));
}

void CrowdWorld::SetReportContacts(BodyId id, bool report) {
    const BodyEntry* e = Entry(id);
    if (!e) return;
    std::uint8_t& f = slots_.flags[slotOf_[id.index]];
    f = static_cast<std::uint8_t>(report ? (f | REPORT) : (f & ~REPORT));
}

std::uintptr_t CrowdWorld::UserData(BodyId id) const {
    const BodyEntry* e = Entry(id);
    return e ? e->userData : 0;
}

std::uint64_t CrowdWorld::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    // Takes the value byte by byte, lowest first, using shifts, so the machine's byte order does
    // not affect the hash.
    auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    // Compares bits, not values: 0 and -0 hash differently.
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // Goes by body index because slots change with each sort. Mass, radius, layer and flags are
    // not part of the hash.
    for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
        const std::uint32_t s = slotOf_[i];
        if (s == kNone) continue;
        mix(i);
        mix(bits(slots_.pos[s].x));
        mix(bits(slots_.pos[s].y));
        mix(bits(slots_.vel[s].x));
        mix(bits(slots_.vel[s].y));
    }
    return h;
}

}  // namespace engine::crowd
