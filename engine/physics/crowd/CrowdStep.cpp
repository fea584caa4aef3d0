// The crowd world's step: moves, the counting sort by cell, bands, the sequential-impulse passes and the
// integration.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/Workers.h"

namespace engine::crowd {

template <class Fn>
void CrowdWorld::Parallel(int count, Fn&& fn) {
    if (parallel_) {
        workers_->Run(count, fn);
    } else {
        for (int i = 0; i < count; ++i)
            fn(i);
    }
}

template <class Fn>
void CrowdWorld::RunBands(int parity, Fn&& fn) {
    const int count = (bandCount_ - parity + 1) / 2;
    Parallel(count, [&](int i) { fn(parity + 2 * i); });
}

void CrowdWorld::Step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) {
        Log::Warning(fmt::format("Crowd: step of {} s refused", dt));
        return;
    }
    ++steps_;
    parallel_ =
        slots_.size() >= static_cast<std::size_t>(def_.minParallelBodies) && workers_->threadCount() > 1;
    // Sleeping workers wake now, so that they are up by the first phase that needs them.
    if (parallel_) workers_->Wake();
    statics_.Rebuild(grid_, def_.radius + def_.margin);
    // Two bodies closing at the clamped speed stay within the margin during the step.
    const float maxSpeed = std::min(def_.maxSpeed, def_.margin / (2.f * dt));
    ApplyMoves(dt);
    SortByCell(maxSpeed);
    MakeBands();

    std::swap(ranges_, prevRanges_);
    ranges_.resize(slots_.size());
    for (Band& b : bands_) {
        std::swap(b.pairs, b.prevPairs);
        std::swap(b.walls, b.prevWalls);
        b.pairCount = 0;
        b.walls.clear();
        b.touches.clear();
        // A packed crowd makes about three pairs per body: room for more keeps bands that shift from
        // growing step after step.
        const std::size_t bodies = b.slotEnd - b.slotBegin;
        if (b.pairs.size() < 4 * bodies) b.pairs.resize(6 * bodies);
        if (b.walls.capacity() < bodies / 2) b.walls.reserve(bodies);
    }
    Parallel(bandCount_, [this, dt](int b) { BuildBand(b, dt); });
    BuildForeign(dt);

    RunBands(0, [this](int b) { WarmBand(b); });
    RunBands(1, [this](int b) { WarmBand(b); });
    WarmForeign();
    for (int it = 0; it < def_.velocityIterations; ++it) {
        RunBands(0, [this](int b) { SolveBand(b); });
        RunBands(1, [this](int b) { SolveBand(b); });
        SolveForeign();
    }

    Parallel(bandCount_, [this, dt, maxSpeed](int b) { IntegrateBand(b, dt, maxSpeed); });
    float motion = 0.f;
    for (int b = 0; b < bandCount_; ++b)
        motion = std::max(motion, bands_[static_cast<std::size_t>(b)].maxMotion);
    slack_ = motion * 1.001f + 1e-5f;
    FinishMoves();
    FinishForeign();
    DiffTouches();

    bodyHandles_.ReleasePending();
    statics_.ReleasePending();
    foreignHandles_.ReleasePending();
}

// ---- moves, sort, bands ----

void CrowdWorld::ApplyMoves(float dt) {
    for (const std::uint32_t index : moveRequests_) {
        const BodyEntry& e = bodies_[index];
        if (!e.moveRequested) continue;
        const std::uint32_t s = slotOf_[index];
        if (slots_.flags[s] & KINEMATIC) {
            slots_.vel[s] = (e.moveTarget - slots_.pos[s]) / dt;
        } else {
            slots_.pos[s] = e.moveTarget;
        }
    }
}

void CrowdWorld::FinishMoves() {
    // A kinematic move ends exactly on its target, and the body stops there.
    for (const std::uint32_t index : moveRequests_) {
        BodyEntry& e = bodies_[index];
        if (!e.moveRequested) continue;
        e.moveRequested = false;
        const std::uint32_t s = slotOf_[index];
        if (!(slots_.flags[s] & KINEMATIC)) continue;
        slots_.pos[s] = e.moveTarget;
        slots_.vel[s] = Vector2(0.f);
    }
    moveRequests_.clear();
}

namespace {

Vector2 ClampSpeed(Vector2 v, float maxSpeed) {
    if (v.x * v.x + v.y * v.y <= maxSpeed * maxSpeed) return v;
    // In double: the squared speed of a huge velocity overflows a float.
    return v * static_cast<float>(maxSpeed / std::hypot(static_cast<double>(v.x), static_cast<double>(v.y)));
}

}  // namespace

void CrowdWorld::SortByCell(float maxSpeed) {
    // A stable counting sort: cells and the copy run in chunks side by side; counting and handing out
    // destinations, light integer passes, run on this thread.
    const std::size_t n = slots_.size();
    constexpr int kChunks = 16;
    const auto chunk = [n](int c) { return n * static_cast<std::size_t>(c) / kChunks; };
    constexpr std::uint32_t kDead = 0xFFFFFFFFu;
    Parallel(kChunks, [&](int c) {
        for (std::size_t s = chunk(c), e = chunk(c + 1); s < e; ++s)
            slots_.cell[s] = (slots_.flags[s] & DEAD) ? kDead : grid_.CellOf(slots_.pos[s]);
    });
    std::fill(cellStart_.begin(), cellStart_.end(), 0u);
    std::size_t live = 0;
    for (std::size_t s = 0; s < n; ++s) {
        const std::uint32_t c = slots_.cell[s];
        if (c == kDead) continue;
        ++cellStart_[c + 1];
        ++live;
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    dest_.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        const std::uint32_t c = slots_.cell[s];
        dest_[s] = c == kDead ? kDead : cellFill_[c]++;
    }
    sorted_.Resize(live);
    prevSlot_.resize(live);
    Parallel(kChunks, [&](int c) {
        for (std::size_t s = chunk(c), e = chunk(c + 1); s < e; ++s) {
            const std::uint32_t d = dest_[s];
            if (d == kDead) continue;
            sorted_.pos[d] = slots_.pos[s];
            // Clamped before contacts are made too, so that every contact a step can close is found.
            sorted_.vel[d] = slots_.invMass[s] > 0.f ? ClampSpeed(slots_.vel[s], maxSpeed) : slots_.vel[s];
            sorted_.invMass[d] = slots_.invMass[s];
            sorted_.radius[d] = slots_.radius[s];
            sorted_.id[d] = slots_.id[s];
            sorted_.orderKey[d] = slots_.orderKey[s];
            sorted_.cell[d] = slots_.cell[s];
            sorted_.layer[d] = slots_.layer[s];
            sorted_.flags[d] = static_cast<std::uint8_t>(slots_.flags[s] & ~MOVED);
            prevSlot_[d] = s < binnedCount_ ? static_cast<std::uint32_t>(s) : kNone;
            slotOf_[slots_.id[s]] = d;
        }
    });
    std::swap(slots_, sorted_);
    binnedCount_ = live;
    moved_.clear();
}

void CrowdWorld::MakeBands() {
    const std::size_t n = slots_.size();
    const int rows = grid_.rows, cols = grid_.cols;
    bandCount_ = n == 0 ? 0 : std::min(kMaxBands, rows);
    int row = 0;
    for (int k = 0; k < bandCount_; ++k) {
        Band& band = bands_[static_cast<std::size_t>(k)];
        const int first = row;
        const std::size_t target = n * static_cast<std::size_t>(k + 1) / static_cast<std::size_t>(bandCount_);
        // Every band keeps at least one row, so a band's contacts reach no further than the next band.
        const int lastEnd = rows - (bandCount_ - 1 - k);
        int end = first + 1;
        while (end < lastEnd && cellStart_[static_cast<std::size_t>(end * cols)] < target)
            ++end;
        if (k == bandCount_ - 1) end = rows;
        band.slotBegin = cellStart_[static_cast<std::size_t>(first * cols)];
        band.slotEnd = cellStart_[static_cast<std::size_t>(end * cols)];
        row = end;
    }
}

// ---- solving ----

void CrowdWorld::WarmBand(int b) {
    Band& band = bands_[static_cast<std::size_t>(b)];
    Vector2* v = slots_.vel.data();
    const PairContact* pairs = band.pairs.data();
    for (std::uint32_t i = band.slotBegin; i < band.slotEnd; ++i) {
        const Range& r = ranges_[i];
        for (const PairContact *c = pairs + r.pairBegin, *end = c + r.pairCount; c != end; ++c) {
            const Vector2 p{c->nx * c->impulse, c->ny * c->impulse};
            v[i] -= p * c->invA;
            v[c->b] += p * c->invB;
        }
    }
    for (const WallContact& c : band.walls)
        v[c.a] += Vector2(c.nx, c.ny) * (c.impulse * c.invA);
}

void CrowdWorld::SolveBand(int b) {
    Band& band = bands_[static_cast<std::size_t>(b)];
    Vector2* v = slots_.vel.data();
    const Range* ranges = ranges_.data();
    PairContact* pairs = band.pairs.data();
    // A body's pairs are solved together with its velocity held in registers (the same arithmetic in the
    // same order as one contact at a time: a body's pairs never include itself).
    for (std::uint32_t i = band.slotBegin; i < band.slotEnd; ++i) {
        const Range& r = ranges[i];
        if (r.pairCount == 0) continue;
        Vector2 va = v[i];
        for (PairContact *c = pairs + r.pairBegin, *end = c + r.pairCount; c != end; ++c) {
            Vector2& vb = v[c->b];
            const float vn = (vb.x - va.x) * c->nx + (vb.y - va.y) * c->ny;
            const float next = std::max(c->impulse + c->mass * (c->target - vn), 0.f);
            const float d = next - c->impulse;
            c->impulse = next;
            const float px = c->nx * d, py = c->ny * d;
            va.x -= px * c->invA;
            va.y -= py * c->invA;
            vb.x += px * c->invB;
            vb.y += py * c->invB;
        }
        v[i] = va;
    }
    // Walls last in each pass, so that no pass ends with a body pushed into a wall.
    for (WallContact& c : band.walls) {
        Vector2& va = v[c.a];
        const float vn = va.x * c.nx + va.y * c.ny;
        const float next = std::max(c.impulse + c.mass * (c.target - vn), 0.f);
        const float d = (next - c.impulse) * c.invA;
        c.impulse = next;
        va.x += c.nx * d;
        va.y += c.ny * d;
    }
}

void CrowdWorld::WarmForeign() {
    for (const ForeignContact& c : foreignContacts_) {
        Foreign& f = foreigns_[c.foreign];
        const Vector2 p{c.nx * c.impulse, c.ny * c.impulse};
        slots_.vel[c.slot] += p * slots_.invMass[c.slot];
        f.solved -= p * f.invMass;
    }
}

void CrowdWorld::SolveForeign() {
    for (ForeignContact& c : foreignContacts_) {
        Foreign& f = foreigns_[c.foreign];
        Vector2& v = slots_.vel[c.slot];
        const float vn = (v.x - f.solved.x) * c.nx + (v.y - f.solved.y) * c.ny;
        const float next = std::max(c.impulse + c.mass * (c.target - vn), 0.f);
        const float d = next - c.impulse;
        c.impulse = next;
        const Vector2 p{c.nx * d, c.ny * d};
        v += p * slots_.invMass[c.slot];
        f.solved -= p * f.invMass;
    }
}

void CrowdWorld::FinishForeign() {
    for (const ForeignContact& c : foreignContacts_) {
        Foreign& f = foreigns_[c.foreign];
        if (f.invMass > 0.f) f.impulse -= Vector2(c.nx, c.ny) * c.impulse;
    }
}

void CrowdWorld::IntegrateBand(int b, float dt, float maxSpeed) {
    Band& band = bands_[static_cast<std::size_t>(b)];
    float motion2 = 0.f;
    Vector2* pos = slots_.pos.data();
    Vector2* vel = slots_.vel.data();
    const float* inv = slots_.invMass.data();
    for (std::uint32_t i = band.slotBegin; i < band.slotEnd; ++i) {
        Vector2 v = inv[i] > 0.f ? ClampSpeed(vel[i], maxSpeed) : vel[i];
        const float s2 = v.x * v.x + v.y * v.y;
        Vector2 p = pos[i] + v * dt;
        // The area's edges hold bodies as walls do.
        if (p.x < grid_.min.x || p.x > grid_.max.x) {
            p.x = std::clamp(p.x, grid_.min.x, grid_.max.x);
            v.x = 0.f;
        }
        if (p.y < grid_.min.y || p.y > grid_.max.y) {
            p.y = std::clamp(p.y, grid_.min.y, grid_.max.y);
            v.y = 0.f;
        }
        pos[i] = p;
        vel[i] = v;
        motion2 = std::max(motion2, s2);
    }
    band.maxMotion = std::sqrt(motion2) * dt;
}

}  // namespace engine::crowd
