#pragma once
// A solver made for one case: a crowd of equal circles pushing each other, static walls and props, and a
// few bodies stepped elsewhere (foreign bodies, such as the character in Box2D) pushing into the crowd.
//
// Bodies live in a uniform grid whose cell is 2 * radius + margin (the largest radius). Each step:
//   1. applies MoveBody requests, then reorders the body data itself by cell (a stable counting sort),
//      clamping the speed of dynamic bodies;
//   2. splits the rows into bands holding about the same number of bodies;
//   3. builds the contact list once for the step: every pair of bodies, body and static, body and
//      foreign body closer than the margin, each warm-started with the impulse its pair had last step
//      (a body makes at most 32 pairs: only a crowd piled onto one spot comes near that);
//   4. runs the sequential-impulse passes: even bands side by side, then odd bands (a band's contacts
//      reach only into the next band's first row), then the foreign contacts on one thread;
//   5. clamps the speed of dynamic bodies and moves every body by its velocity.
// Contacts are speculative: a gap may close within the step but not beyond, and a penetration beyond
// `slop` is pushed out by `pushFactor` of it per step, and what lies beyond `deepPenetration` by
// `deepPushFactor` more.
//
// Determinism: the bands, the order of contacts within a band and every reduction are fixed by the
// state alone, so a step gives bit-identical results for every thread count and every run.
// No allocation per step once the buffers have grown to the crowd's size.
//
// Driving it from a Box2D world each fixed step (the integration):
//   - before: SetForeignState for each Box2D body that meets the crowd; velocity changes, impulses and
//     moves of crowd bodies; then Step(dt);
//   - after: ForeignImpulse(id) for each foreign body, applied to its Box2D body before Box2D steps;
//     Position/Velocity of crowd bodies written back to transforms; ContactBegins/ContactEnds relayed
//     as trigger and collision callbacks;
//   - queries: OverlapCircle and Raycast give results in the same order rules as the Box2D side (by
//     distance, then by order key), so the two lists merge by those keys.
//
// Bad input never reaches the step: non-finite positions, velocities, impulses, masses and shapes are
// refused with a warning; out-of-range settings are replaced (see WorldDef); positions outside the area
// are clamped onto it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/crowd/CrowdTypes.h"
#include "engine/physics/crowd/Grid.h"
#include "engine/physics/crowd/HandlePool.h"
#include "engine/physics/crowd/StaticSet.h"

namespace engine::crowd {

class Workers;

class CrowdWorld {
public:
    explicit CrowdWorld(const WorldDef& def = {});
    ~CrowdWorld();
    CrowdWorld(const CrowdWorld&) = delete;
    CrowdWorld& operator=(const CrowdWorld&) = delete;

    /// The settings in force, after replacing out-of-range values.
    const WorldDef& def() const { return def_; }
    float cellSize() const { return grid_.cell; }
    /// Moves the grid to a new area (a level of another size): bodies outside it are clamped onto it (one
    /// warning with their count). Refused (logged) when the area is empty or not finite.
    void SetBounds(Vector2 min, Vector2 max);
    /// Threads that step the world (1..8), the caller's included.
    void SetThreadCount(int threads);
    int threadCount() const;

    /// Which layers each layer meets (bit i of mask = meets layer i); every pair meets at first. Keep it
    /// symmetric: a pair is checked from its crowd body's layer.
    void SetLayerCollisionMask(int layer, std::uint32_t mask);

    // ---- crowd bodies ----
    /// An invalid handle when the position or velocity is not finite.
    BodyId CreateBody(const BodyDef& def);
    /// Takes the body out at once: queries no longer find it and its contacts end without events (the
    /// integration sends exits from its own records, as it does for Box2D colliders).
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    std::size_t bodyCount() const { return liveBodies_; }

    Vector2 Position(BodyId id) const;
    Vector2 Velocity(BodyId id) const;
    /// Position and velocity at once; unchanged for an invalid handle.
    void GetState(BodyId id, Vector2& position, Vector2& velocity) const;
    /// Teleports the body now (queries see it at once).
    void SetPosition(BodyId id, Vector2 p);
    /// Dynamic bodies only; a kinematic body ignores velocity changes.
    void SetVelocity(BodyId id, Vector2 v);
    /// v += impulse / mass.
    void ApplyImpulse(BodyId id, Vector2 impulse);
    void ApplyVelocityChange(BodyId id, Vector2 dv);
    /// During the next step a kinematic body moves to `target` with the velocity that takes it there,
    /// pushing dynamic bodies (a move longer than the margin may pass through them, as a teleport
    /// does); a dynamic body is teleported there.
    void MoveBody(BodyId id, Vector2 target);
    /// Becoming kinematic stops the body.
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    void SetMass(BodyId id, float mass);
    /// 0 < radius <= the world's radius (else the world's radius).
    void SetRadius(BodyId id, float radius);
    float Radius(BodyId id) const;
    float Mass(BodyId id) const;
    void SetLayer(BodyId id, int layer);
    void SetReportContacts(BodyId id, bool report);
    std::uintptr_t UserData(BodyId id) const;

    // ---- static colliders ----
    /// An invalid handle when the shape is not usable (non-finite, zero or negative size).
    StaticId CreateStatic(const StaticDef& def);
    void DestroyStatic(StaticId id);
    /// Moves or resizes a static collider (a teleport, applied at the next step).
    void SetStaticShape(StaticId id, const Shape& shape);
    std::uintptr_t UserData(StaticId id) const;

    // ---- foreign bodies ----
    /// `def.shape` is in the body's own frame; SetForeignState places it.
    ForeignId CreateForeign(const ForeignDef& def);
    void DestroyForeign(ForeignId id);
    /// The body's pose, velocity and mass for the next step; a mass that is not positive and finite makes
    /// it immovable (kinematic). Kept until set again.
    void SetForeignState(ForeignId id, Vector2 position, float angle, Vector2 velocity, float mass);
    /// Impulse the crowd gave the body during the last step (zero for triggers and immovable bodies).
    Vector2 ForeignImpulse(ForeignId id) const;
    std::uintptr_t UserData(ForeignId id) const;

    // ---- the step ----
    /// Refused (logged) unless dt is positive and finite.
    void Step(float dt);
    std::uint64_t stepCount() const { return steps_; }

    /// Contacts that began and ended in the last step, ordered by kind (CROWD, STATIC, FOREIGN), then by
    /// body index, then by the other's index. Valid until the next step.
    std::span<const ContactEvent> ContactBegins() const { return begins_; }
    std::span<const ContactEvent> ContactEnds() const { return ends_; }

    // ---- queries (as of the last step and the changes made since; not thread-safe) ----
    /// Crowd bodies on `layerMask` whose circle touches the query circle (touching at the rim counts),
    /// nearest centre first, ties by order key then index. A full buffer keeps the first results in that
    /// order. Returns how many it wrote.
    int OverlapCircle(Vector2 centre, float radius, std::uint32_t layerMask, std::span<OverlapHit> out) const;
    /// Crowd bodies hit by the ray within `maxDistance` (cut at 100,000), nearest first, ties by order
    /// key then index. A ray that starts inside a body does not hit it.
    int Raycast(Vector2 origin, Vector2 direction, float maxDistance, std::uint32_t layerMask,
                std::span<RayHit> out) const;

    /// Hash of every live body's id, position and velocity in index order: equal hashes mean
    /// bit-identical states.
    std::uint64_t StateHash() const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kMaxBands = 16;

    enum Flag : std::uint8_t { KINEMATIC = 1, REPORT = 2, DEAD = 4, MOVED = 8 };
    // Pair contacts one body makes at most: only a crowd piled onto one spot comes near it.
    static constexpr std::uint32_t kMaxPairsPerBody = 32;

    // Body data by slot, reordered by cell each step.
    struct Slots {
        std::vector<Vector2> pos, vel;
        std::vector<float> invMass, radius;
        std::vector<std::uint32_t> id, orderKey, cell;
        std::vector<std::uint8_t> layer, flags;
        void Resize(std::size_t n);
        std::size_t size() const { return pos.size(); }
    };
    struct BodyEntry {
        float mass = 1.f;
        std::uintptr_t userData = 0;
        bool moveRequested = false;
        Vector2 moveTarget{0.f};
    };

    // A pair made by body a (the slot whose range holds it) with body b, a later slot. 32 bytes.
    struct PairContact {
        std::uint32_t b;
        float nx, ny;  // from a to b
        float target;  // lowest allowed normal velocity of b relative to a
        float mass;
        float invA, invB;
        float impulse;
    };
    struct WallContact {
        std::uint32_t a;
        std::uint32_t wall;
        float nx, ny;  // from the wall to the body
        float target;
        float mass;
        float invA;
        float impulse;
    };
    struct ForeignContact {
        std::uint64_t key;  // foreign index << 32 | body index
        std::uint32_t slot;
        std::uint32_t foreign;
        float nx, ny;  // from the foreign body to the crowd body
        float target;
        float mass;
        float impulse;
    };
    // Contacts made by one slot, in its band's arrays.
    struct Range {
        std::uint32_t pairBegin = 0;
        std::uint32_t wallBegin = 0;
        std::uint32_t pairCount = 0;
        std::uint32_t wallCount = 0;
        std::uint32_t band = 0;
    };
    // A touching pair by its order: kind (2 bits), body index (31), other index (31); and where its
    // touching record is (band, or kMaxBands for the foreign ones).
    struct TouchKey {
        std::uint64_t key;
        std::uint32_t band;
        std::uint32_t index;
    };
    // Aligned so that threads filling neighbouring bands never share a cache line.
    struct alignas(64) Band {
        std::uint32_t slotBegin = 0, slotEnd = 0;
        // Sized ahead (see BuildBand); pairCount of them are this step's.
        std::vector<PairContact> pairs, prevPairs;
        std::uint32_t pairCount = 0;
        std::vector<WallContact> walls, prevWalls;
        std::vector<ContactEvent> touches;
        float maxMotion = 0.f;
    };
    struct Foreign {
        Shape local;
        Shape placed;
        Vector2 rotation{1.f, 0.f};  // of the placed shape's angle
        Vector2 velocity{0.f};       // as set
        Vector2 solved{0.f};         // during the step's passes
        float invMass = 0.f;
        Vector2 impulse{0.f};
        std::uint8_t layer = 0;
        bool trigger = false;
        bool report = false;
        bool live = false;
        std::uintptr_t userData = 0;
    };

    // CrowdWorld.cpp: handles and state.
    const BodyEntry* Entry(BodyId id) const;
    BodyEntry* Entry(BodyId id);
    const Foreign* Find(ForeignId id) const;
    void MakeGrid();
    void MarkMoved(std::uint32_t slot);
    float CheckedRadius(float radius) const;

    // CrowdStep.cpp: the step.
    void ApplyMoves(float dt);
    void FinishMoves();
    void SortByCell(float maxSpeed);
    void MakeBands();
    void BuildBand(int band, float dt);
    void BuildForeign(float dt);
    void WarmBand(int band);
    void SolveBand(int band);
    void WarmForeign();
    void SolveForeign();
    void IntegrateBand(int band, float dt, float maxSpeed);
    void FinishForeign();
    /// Runs fn(i) for i in [0, count) on the workers, or on this thread for a small crowd.
    template <class Fn>
    void Parallel(int count, Fn&& fn);
    /// Runs fn(band) for the even bands (parity 0) or the odd ones (parity 1), side by side.
    template <class Fn>
    void RunBands(int parity, Fn&& fn);
    float ContactTarget(float separation, float invDt) const;

    // CrowdEvents.cpp.
    void DiffTouches();
    void SortKeys();
    /// The end of a pair that touched last step, or false when a side was destroyed since.
    bool EndOf(std::uint64_t key, ContactEvent& end) const;

    // CrowdQueries.cpp.
    template <class Fn>
    void ForEachCandidate(Vector2 lo, Vector2 hi, std::uint32_t layerMask, Fn&& fn) const;

    WorldDef def_;
    Grid grid_;
    std::unique_ptr<Workers> workers_;
    bool parallel_ = false;  // this step runs on the workers
    std::array<std::uint32_t, 32> layerMasks_;
    float reach_ = 0.f;   // 2 * radius + margin
    float deepAt_ = 0.f;  // deepPenetration * radius

    HandlePool bodyHandles_;
    std::vector<BodyEntry> bodies_;
    std::vector<std::uint32_t> slotOf_;  // by body index: its slot, or kNone (kept apart: the sort writes it)
    std::size_t liveBodies_ = 0;
    Slots slots_, sorted_;
    std::size_t binnedCount_ = 0;          // slots placed by the last sort; later ones were created since
    std::vector<std::uint32_t> prevSlot_;  // per slot: its slot before the last sort, or kNone
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellFill_;
    std::vector<std::uint32_t> dest_;          // per slot: its slot after the sort
    std::vector<std::uint32_t> moved_;         // binned slots teleported to another cell since the sort
    std::vector<std::uint32_t> moveRequests_;  // body indices
    std::vector<Range> ranges_, prevRanges_;
    std::array<Band, kMaxBands> bands_;
    int bandCount_ = 0;
    float slack_ = 0.f;  // how far bodies moved since the sort, at most

    StaticSet statics_;

    HandlePool foreignHandles_;
    std::vector<Foreign> foreigns_;
    std::vector<ForeignContact> foreignContacts_, prevForeignContacts_;
    std::vector<ContactEvent> foreignTouches_;

    std::vector<TouchKey> keys_, keyScratch_;
    std::vector<std::uint64_t> prevKeys_;
    std::vector<ContactEvent> begins_, ends_;

    mutable std::vector<OverlapHit> overlapScratch_;
    mutable std::vector<RayHit> rayScratch_;
    std::uint64_t steps_ = 0;
};

}  // namespace engine::crowd
