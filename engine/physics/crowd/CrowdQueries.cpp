// The crowd world's queries: circle overlaps and rays over the grid.
#include <algorithm>
#include <cmath>

#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/ShapeMath.h"

namespace engine::crowd {
namespace {

// Even an infinite maxDistance gives a finite end point, since the ray is cut to this length. A
// hit's fraction is measured along the cut ray: with maxDistance 2e5, a fraction of 0.5 means a
// distance of 5e4.
constexpr float kMaxRayLength = 1e5f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Passes fn candidates only, filtered by flags and layer; the caller does the exact shape test.
// Binned slots flagged MOVED are skipped in the cell pass and left to the moved_ list, because
// their cell no longer tells where they are.
template <class Fn>
void CrowdWorld::ForEachCandidate(Vector2 lo, Vector2 hi, std::uint32_t layerMask, Fn&& fn) const {
    // Bodies moved since they were sorted into cells: by the last step's motion (the slack), or by a
    // teleport to another cell (tested one by one, as are bodies created since).
    lo -= Vector2(slack_);
    hi += Vector2(slack_);
    const Slots& S = slots_;
    const int cols = grid_.cols;
    const int x0 = grid_.Col(lo.x), x1 = grid_.Col(hi.x);
    const int y0 = grid_.Row(lo.y), y1 = grid_.Row(hi.y);
    if (binnedCount_ > 0) {
        for (int y = y0; y <= y1; ++y) {
            // Slots are sorted by cell, row after row, so the cells x0 to x1 of one row form a
            // single run of slots. With 10 columns, y = 2, x0 = 3 and x1 = 5, it runs from
            // cellStart_[23] up to cellStart_[26], the start of the cell after the last.
            const std::uint32_t begin = cellStart_[static_cast<std::size_t>(y * cols + x0)];
            const std::uint32_t end = cellStart_[static_cast<std::size_t>(y * cols + x1 + 1)];
            for (std::uint32_t s = begin; s < end; ++s) {
                if (!(S.flags[s] & (DEAD | MOVED)) && ((layerMask >> S.layer[s]) & 1u)) fn(s);
            }
        }
    }
    for (const std::uint32_t s : moved_) {
        if (!(S.flags[s] & DEAD) && ((layerMask >> S.layer[s]) & 1u)) fn(s);
    }
    // Slots from binnedCount_ on have no place in cellStart_ until the next sort.
    for (std::size_t s = binnedCount_; s < S.size(); ++s) {
        if (!(S.flags[s] & DEAD) && ((layerMask >> S.layer[s]) & 1u)) fn(static_cast<std::uint32_t>(s));
    }
}

// Writes the nearest hits first and returns how many; when out is too short, the farthest are
// dropped. The hits gather in a member buffer, so two overlap queries must not run on the same
// world at once.
int CrowdWorld::OverlapCircle(Vector2 centre, float radius, std::uint32_t layerMask,
                              std::span<OverlapHit> out) const {
    // The negated comparison also turns away a NaN radius; a radius of zero is valid and finds the
    // bodies covering the point.
    if (out.empty() || !Finite(centre) || !(radius >= 0.f) || !std::isfinite(radius)) return 0;
    overlapScratch_.clear();
    // The cells hold body centres, so the search box grows by def_.radius; this relies on no body
    // being larger than that.
    const float reach = radius + def_.radius;
    ForEachCandidate(centre - Vector2(reach), centre + Vector2(reach), layerMask, [&](std::uint32_t s) {
        const float dx = centre.x - slots_.pos[s].x, dy = centre.y - slots_.pos[s].y;
        const float d2 = dx * dx + dy * dy;
        const float touch = radius + slots_.radius[s];
        // Exact touching counts as a hit: a radius of 2 against a body of 0.5 accepts squared
        // distances up to 6.25.
        if (d2 <= touch * touch) {
            const std::uint32_t id = slots_.id[s];
            // Slots are renumbered by each sort, so the hit carries the body's index and
            // generation instead.
            overlapScratch_.push_back({{id, bodyHandles_.generation(id)}, d2, slots_.orderKey[s]});
        }
    });
    const std::size_t n = std::min(out.size(), overlapScratch_.size());
    std::partial_sort(overlapScratch_.begin(), overlapScratch_.begin() + static_cast<std::ptrdiff_t>(n),
                      overlapScratch_.end(), [](const OverlapHit& a, const OverlapHit& b) {
                          if (a.distanceSquared != b.distanceSquared)
                              return a.distanceSquared < b.distanceSquared;
                          // Equal distances fall back to orderKey and then index, so the result
                          // doesn't depend on the slot order.
                          if (a.orderKey != b.orderKey) return a.orderKey < b.orderKey;
                          return a.body.index < b.body.index;
                      });
    std::copy_n(overlapScratch_.begin(), n, out.begin());
    return static_cast<int>(n);
}

// The direction may have any length above 1e-12, as it is normalised here. Hits come nearest
// first, and rayScratch_ is shared between calls just as the overlap buffer is.
int CrowdWorld::Raycast(Vector2 origin, Vector2 direction, float maxDistance, std::uint32_t layerMask,
                        std::span<RayHit> out) const {
    const float len = glm::length(direction);
    // A NaN maxDistance comes through std::min unchanged, and the reach test below then refuses
    // it.
    const float reach = std::min(maxDistance, kMaxRayLength);
    if (out.empty() || !Finite(origin) || !std::isfinite(len) || !(len > 1e-12f) || !(reach > 0.f)) return 0;
    const Vector2 dir = direction / len;
    const Vector2 p1 = origin, p2 = origin + dir * reach;
    const Vector2 d = p2 - p1;
    const float r = def_.radius;
    rayScratch_.clear();
    auto test = [&](std::uint32_t s) {
        float fraction;
        Vector2 normal;
        if (!RayCircle(p1, p2, slots_.pos[s], slots_.radius[s], fraction, normal)) return;
        const std::uint32_t id = slots_.id[s];
        RayHit h;
        h.body = {id, bodyHandles_.generation(id)};
        h.point = (1.f - fraction) * p1 + fraction * p2;
        h.normal = normal;
        h.fraction = fraction;
        h.distance = fraction * reach;
        h.orderKey = slots_.orderKey[s];
        rayScratch_.push_back(h);
    };
    // Row by row, the cells that the ray, widened by a body's radius and the slack, passes over; then the
    // moved and new bodies one by one.
    const float e = r + slack_;
    const int y0 = grid_.Row(std::min(p1.y, p2.y) - e), y1 = grid_.Row(std::max(p1.y, p2.y) + e);
    if (binnedCount_ > 0) {
        for (int y = y0; y <= y1; ++y) {
            // The row's strip is widened by e on both sides: with min.y = 0, a cell of 2, e = 0.5
            // and y = 3, it spans 5.5 to 8.5.
            const float rowLo = grid_.min.y + static_cast<float>(y) * grid_.cell - e;
            const float rowHi = rowLo + grid_.cell + 2.f * e;
            float t0 = 0.f, t1 = 1.f;
            // A nearly level ray keeps the whole range 0 to 1, which avoids dividing by almost
            // zero; y0 and y1 already limit its rows.
            if (std::abs(d.y) > 1e-12f) {
                const float ta = (rowLo - p1.y) / d.y, tb = (rowHi - p1.y) / d.y;
                // The min and max order the two crossings for rays going down as well as up. A ray
                // from y = 0 with d.y = 10 is inside the strip 5.5 to 8.5 from t0 = 0.55 to t1 =
                // 0.85.
                t0 = std::max(0.f, std::min(ta, tb));
                t1 = std::min(1.f, std::max(ta, tb));
                if (t0 > t1) continue;
            }
            const float xa = p1.x + t0 * d.x, xb = p1.x + t1 * d.x;
            // Only the columns beside this stretch of the ray are visited, so a long diagonal ray
            // doesn't scan its whole bounding box.
            const int x0 = grid_.Col(std::min(xa, xb) - e), x1 = grid_.Col(std::max(xa, xb) + e);
            const std::size_t base = static_cast<std::size_t>(y * grid_.cols);
            const std::uint32_t end = cellStart_[base + static_cast<std::size_t>(x1 + 1)];
            for (std::uint32_t s = cellStart_[base + static_cast<std::size_t>(x0)]; s < end; ++s) {
                if (!(slots_.flags[s] & (DEAD | MOVED)) && ((layerMask >> slots_.layer[s]) & 1u)) test(s);
            }
        }
    }
    for (const std::uint32_t s : moved_) {
        if (!(slots_.flags[s] & DEAD) && ((layerMask >> slots_.layer[s]) & 1u)) test(s);
    }
    for (std::size_t s = binnedCount_; s < slots_.size(); ++s) {
        if (!(slots_.flags[s] & DEAD) && ((layerMask >> slots_.layer[s]) & 1u))
            test(static_cast<std::uint32_t>(s));
    }
    const std::size_t n = std::min(out.size(), rayScratch_.size());
    // Cells are visited in grid order, not along the ray, so all hits must be gathered before the
    // nearest n can be picked.
    std::partial_sort(rayScratch_.begin(), rayScratch_.begin() + static_cast<std::ptrdiff_t>(n),
                      rayScratch_.end(), [](const RayHit& a, const RayHit& b) {
                          if (a.fraction != b.fraction) return a.fraction < b.fraction;
                          if (a.orderKey != b.orderKey) return a.orderKey < b.orderKey;
                          return a.body.index < b.body.index;
                      });
    std::copy_n(rayScratch_.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace engine::crowd
