// The crowd world's contacts: pairs, walls and foreign bodies found once per step, each warm-started with
// the impulse its pair had last step.
#include <algorithm>
#include <cmath>

#include "engine/physics/crowd/CrowdWorld.h"
#include "engine/physics/crowd/ShapeMath.h"

namespace engine::crowd {

float CrowdWorld::ContactTarget(float separation, float invDt) const {
    // Still apart: minus the speed that would close the gap in exactly one step. A gap of 0.1 at
    // 50 steps a second gives -5.
    if (separation > 0.f) return -separation * invDt;
    const float depth = -separation;
    // Overlap up to the slop gives 0, so resting contacts are not pushed. Beyond it the push grows
    // with depth, and a second term joins in past deepAt_. With a factor of 0.2, a slop of 0.01
    // and a depth of 0.05 that is not yet deep, 50 steps a second give 0.4.
    return (def_.pushFactor * std::max(depth - def_.slop, 0.f) +
            def_.deepPushFactor * std::max(depth - deepAt_, 0.f)) *
           invDt;
}

// Builds the pairs, walls and touches of the bodies in the band's slot range. It writes only to
// its own band and to those slots' ranges, but reads last step's contacts from any band, so these
// must stay unchanged until all bands are built. Results are appended where the band's count and
// lists stand. dt must be above zero.
void CrowdWorld::BuildBand(int b, float dt) {
    Band& band = bands_[static_cast<std::size_t>(b)];
    const Vector2* pos = slots_.pos.data();
    const float* inv = slots_.invMass.data();
    const std::uint32_t* ids = slots_.id.data();
    const std::uint8_t* layers = slots_.layer.data();
    const std::uint8_t* flags = slots_.flags.data();
    const std::uint32_t* prevSlot = prevSlot_.data();
    const std::uint32_t* cellStart = cellStart_.data();
    const float* radii = slots_.radius.data();
    const float invDt = 1.f / dt;
    // Only neighbouring cells are searched, so the pairs are complete only while a cell is at
    // least reach_ wide.
    const float reach2 = reach_ * reach_;
    const int cols = grid_.cols, rows = grid_.rows;
    for (std::uint32_t i = band.slotBegin; i < band.slotEnd; ++i) {
        Range range;
        range.band = static_cast<std::uint32_t>(b);
        // Room for the most pairs a body makes, so that the loop below writes without checks.
        if (band.pairs.size() < band.pairCount + kMaxPairsPerBody)
            band.pairs.resize(2 * (band.pairCount + kMaxPairsPerBody));
        // Taken after the resize, which can move the array. The entries in use are counted by
        // pairCount, not by the vector's size.
        PairContact* out = band.pairs.data() + band.pairCount;
        range.pairBegin = band.pairCount;
        range.wallBegin = static_cast<std::uint32_t>(band.walls.size());
        const Vector2 p = pos[i];
        const float r = radii[i];
        const float invA = inv[i];
        const std::uint32_t mask = layerMasks_[layers[i]];
        const std::uint8_t flagsA = flags[i];
        const std::uint32_t cell = slots_.cell[i];
        const int cx = static_cast<int>(cell) % cols, cy = static_cast<int>(cell) / cols;
        const std::uint32_t pi = prevSlot[i];

        // The pairs this body makes: later bodies of its cell and the next cell (one slot range), and the
        // three cells of the next row (another).
        const int right = std::min(cx + 1, cols - 1);
        // Slots are sorted by cell, so neighbouring cells of a row form one range. With 4 columns,
        // a body in cell 5 searches the rest of cells 5 and 6, then cells 8 to 10. Looking only
        // forward finds each pair once, from its lower slot.
        std::uint32_t spans[2][2] = {{i + 1, cellStart[cy * cols + right + 1]}, {0, 0}};
        if (cy + 1 < rows) {
            const int rowBase = (cy + 1) * cols;
            spans[1][0] = cellStart[rowBase + std::max(cx - 1, 0)];
            spans[1][1] = cellStart[rowBase + right + 1];
        }
        std::uint32_t made = 0;
        for (const auto& span : spans) {
            // Once the body has kMaxPairsPerBody pairs, its remaining neighbours get none from it
            // this step.
            for (std::uint32_t j = span[0]; j < span[1] && made < kMaxPairsPerBody; ++j) {
                const Vector2 d = pos[j] - p;
                const float d2 = d.x * d.x + d.y * d.y;
                // Only the first body's mask is tested, so layerMasks_ must be symmetric for the
                // result not to depend on slot order.
                if (d2 >= reach2 || !((mask >> layers[j]) & 1u)) continue;
                const float invB = inv[j];
                // Two immovable bodies have nothing to solve, and their combined mass would divide
                // by zero.
                if (invA + invB == 0.f) continue;
                const float dist = std::sqrt(d2);
                PairContact& c = out[made];
                c.b = j;
                if (dist > 0.f) {
                    const float k = 1.f / dist;
                    c.nx = d.x * k;
                    c.ny = d.y * k;
                } else {
                    // Coinciding centres have no direction; a fixed one keeps the normal at unit
                    // length and the result repeatable.
                    c.nx = 1.f;
                    c.ny = 0.f;
                }
                const float touch = r + radii[j];
                c.target = ContactTarget(dist - touch, invDt);
                c.mass = 1.f / (invA + invB);
                c.invA = invA;
                c.invB = invB;
                c.impulse = 0.f;
                const std::uint32_t pj = prevSlot[j];
                if (pi != kNone && pj != kNone) {
                    // Last step the pair belonged to the body that came first, by last step's slots.
                    const std::uint32_t g = std::min(pi, pj), other = std::max(pi, pj);
                    // Bodies that held slots 12 and 7 last step are looked up in slot 7's range,
                    // as the entry with b equal to 12. The impulse is a single number along the
                    // normal, so it still fits when the two have since swapped order.
                    const Range& pr = prevRanges_[g];
                    const PairContact* prev = bands_[pr.band].prevPairs.data();
                    for (std::uint32_t k = pr.pairBegin, e = pr.pairBegin + pr.pairCount; k < e; ++k) {
                        if (prev[k].b == other) {
                            c.impulse = prev[k].impulse;
                            break;
                        }
                    }
                }
                ++made;
                // Pairs are made for all bodies within reach_, ahead of contact; only those that
                // really touch are reported.
                if (((flagsA | flags[j]) & REPORT) && d2 <= touch * touch) {
                    // The body with the lower id is named first, so the event reads the same
                    // however the slots were sorted this step.
                    const bool aFirst = ids[i] < ids[j];
                    const std::uint32_t body = aFirst ? i : j, other = aFirst ? j : i;
                    ContactEvent t;
                    t.kind = ContactKind::CROWD;
                    t.body = {ids[body], bodyHandles_.generation(ids[body])};
                    t.otherIndex = ids[other];
                    t.otherGeneration = bodyHandles_.generation(ids[other]);
                    // The contact's normal points from i to j, while the event's points from the
                    // other body towards the named one. It is therefore negated when i is named.
                    t.normal = aFirst ? Vector2(-c.nx, -c.ny) : Vector2(c.nx, c.ny);
                    t.point = pos[body] - t.normal * radii[body];
                    band.touches.push_back(t);
                }
            }
        }
        range.pairCount = made;
        band.pairCount += made;

        for (const std::uint32_t s : statics_.InCell(cell)) {
            const StaticSet::Entry& e = statics_.at(s);
            if (!((mask >> e.layer) & 1u)) continue;
            const PointDistance pd = DistanceToShape(e.shape, p, e.rotation);
            const float sep = pd.distance - r;
            const bool report = ((flagsA & REPORT) || e.report) && sep <= 0.f;
            if (!e.trigger) {
                // A wall closer than the margin gets a contact before it is touched. An immovable
                // body leaves here as well, since 1 / invA would divide by zero, and so gets no
                // touch event from a solid wall. Triggers bypass this test and make events only.
                if (sep >= def_.margin || invA == 0.f) continue;
                WallContact c;
                c.a = i;
                c.wall = s;
                c.nx = pd.normal.x;
                c.ny = pd.normal.y;
                c.target = ContactTarget(sep, invDt);
                c.mass = 1.f / invA;
                c.invA = invA;
                c.impulse = 0.f;
                if (pi != kNone) {
                    const Range& pr = prevRanges_[pi];
                    const WallContact* prev = bands_[pr.band].prevWalls.data();
                    for (std::uint32_t k = pr.wallBegin, end = pr.wallBegin + pr.wallCount; k < end; ++k) {
                        if (prev[k].wall == s) {
                            c.impulse = prev[k].impulse;
                            break;
                        }
                    }
                }
                band.walls.push_back(c);
            }
            if (report) {
                ContactEvent t;
                t.kind = ContactKind::STATIC;
                t.trigger = e.trigger;
                t.body = {ids[i], bodyHandles_.generation(ids[i])};
                t.otherIndex = s;
                t.otherGeneration = statics_.generation(s);
                t.normal = pd.normal;
                t.point = p - pd.normal * r;
                band.touches.push_back(t);
            }
        }
        range.wallCount = static_cast<std::uint32_t>(band.walls.size()) - range.wallBegin;
        // Stored even when it is empty, because a lookup by previous slot reads the range without
        // asking whether the body had contacts.
        ranges_[i] = range;
    }
}

void CrowdWorld::BuildForeign(float dt) {
    // Last step's contacts move aside for the impulse lookup below. The swap has to come before
    // the clear, and it lets both lists keep their memory.
    std::swap(foreignContacts_, prevForeignContacts_);
    foreignContacts_.clear();
    foreignTouches_.clear();
    const Slots& S = slots_;
    const float r = def_.radius;  // the largest: bounds the search
    const float invDt = 1.f / dt;
    const int cols = grid_.cols;
    for (std::uint32_t f = 0; f < foreigns_.size(); ++f) {
        Foreign& fb = foreigns_[f];
        // Reset ahead of the live test, so that a body nothing touches this step reads back an
        // impulse of 0.
        fb.impulse = Vector2(0.f);
        fb.solved = fb.velocity;
        if (!fb.live) continue;
        // The search widens by the distance the body covers in this step: a speed of 3 at 50 steps
        // a second adds 0.06 to the margin.
        const float ahead = def_.margin + glm::length(fb.velocity) * dt;
        const Bounds bounds = ShapeBounds(fb.placed);
        const float ext = r + ahead;
        const int x0 = grid_.Col(bounds.min.x - ext), x1 = grid_.Col(bounds.max.x + ext);
        const int y0 = grid_.Row(bounds.min.y - ext), y1 = grid_.Row(bounds.max.y + ext);
        for (int y = y0; y <= y1; ++y) {
            const std::uint32_t begin = cellStart_[static_cast<std::size_t>(y * cols + x0)];
            const std::uint32_t end = cellStart_[static_cast<std::size_t>(y * cols + x1 + 1)];
            for (std::uint32_t j = begin; j < end; ++j) {
                if (!((layerMasks_[S.layer[j]] >> fb.layer) & 1u)) continue;
                const PointDistance pd = DistanceToShape(fb.placed, S.pos[j], fb.rotation);
                const float sep = pd.distance - S.radius[j];
                if (sep >= ahead) continue;
                const float invB = S.invMass[j];
                // Triggers and pairs of two immovable bodies make no contact; the latter would
                // also divide by zero below.
                const bool solid = !fb.trigger && invB + fb.invMass > 0.f;
                if (solid) {
                    ForeignContact c;
                    // The foreign index fills the upper 32 bits and the body's id the lower ones.
                    // The id is used because a body's slot can change between steps.
                    c.key = (static_cast<std::uint64_t>(f) << 32) | S.id[j];
                    c.slot = j;
                    c.foreign = f;
                    c.nx = pd.normal.x;
                    c.ny = pd.normal.y;
                    c.target = ContactTarget(sep, invDt);
                    c.mass = 1.f / (invB + fb.invMass);
                    c.impulse = 0.f;
                    // The binary search depends on the sort that ended the previous call.
                    const auto it = std::lower_bound(
                        prevForeignContacts_.begin(), prevForeignContacts_.end(), c.key,
                        [](const ForeignContact& x, std::uint64_t key) { return x.key < key; });
                    if (it != prevForeignContacts_.end() && it->key == c.key) c.impulse = it->impulse;
                    foreignContacts_.push_back(c);
                }
                // Unlike a trigger, a solid body that cannot move reports no touch with an
                // immovable crowd body.
                if ((solid || fb.trigger) && sep <= 0.f && ((S.flags[j] & REPORT) || fb.report)) {
                    ContactEvent t;
                    t.kind = ContactKind::FOREIGN;
                    t.trigger = fb.trigger;
                    t.body = {S.id[j], bodyHandles_.generation(S.id[j])};
                    t.otherIndex = f;
                    t.otherGeneration = foreignHandles_.generation(f);
                    t.normal = pd.normal;
                    t.point = S.pos[j] - pd.normal * S.radius[j];
                    foreignTouches_.push_back(t);
                }
            }
        }
    }
    // Bodies were visited in slot order, not by id, so the keys of one foreign body come out
    // unsorted. The next step's lookup needs them ascending.
    std::sort(foreignContacts_.begin(), foreignContacts_.end(),
              [](const ForeignContact& x, const ForeignContact& y) { return x.key < y.key; });
}

}  // namespace engine::crowd
