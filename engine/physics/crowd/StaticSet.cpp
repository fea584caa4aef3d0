/*
 * Keeps static colliders in slots addressed by generation-checked handles and lists them per grid
 * cell. Edits change the slot and set dirty_; the next Rebuild recomputes the lists in one go, so
 * InCell shows the state of the last Rebuild. The lists lie end to end in items_, with cellStart_
 * marking where each begins.
 */
#include "engine/physics/crowd/StaticSet.h"

#include "engine/physics/crowd/ShapeMath.h"

namespace engine::crowd {

StaticId StaticSet::Create(const StaticDef& def) {
    const HandlePool::Handle h = handles_.Allocate();
    if (h.index >= entries_.size()) entries_.resize(h.index + 1);
    Entry& e = entries_[h.index];
    e.shape = def.shape;
    e.rotation = Rotation(def.shape.angle);
    e.layer = static_cast<std::uint8_t>(def.layer);
    e.trigger = def.isTrigger;
    e.report = def.reportContacts;
    e.live = true;
    e.userData = def.userData;
    dirty_ = true;
    return {h.index, h.generation};
}

bool StaticSet::Destroy(StaticId id) {
    if (!handles_.IsLive(id.index, id.generation)) return false;
    handles_.Free(id.index);
    // Until the next Rebuild the cell lists still name this index.
    entries_[id.index].live = false;
    dirty_ = true;
    return true;
}

bool StaticSet::SetShape(StaticId id, const Shape& shape) {
    if (!handles_.IsLive(id.index, id.generation)) return false;
    entries_[id.index].shape = shape;
    entries_[id.index].rotation = Rotation(shape.angle);
    dirty_ = true;
    return true;
}

// The pointer leads into entries_, so a Create that grows the vector invalidates it.
const StaticSet::Entry* StaticSet::Find(StaticId id) const {
    return handles_.IsLive(id.index, id.generation) ? &entries_[id.index] : nullptr;
}

// Only edits to the statics set dirty_; a different grid or reach needs Invalidate first.
void StaticSet::Rebuild(const Grid& grid, float reach) {
    if (!dirty_) return;
    dirty_ = false;
    const auto cells = static_cast<std::size_t>(grid.cellCount());
    cellStart_.assign(cells + 1, 0);
    items_.clear();
    // Two passes over the statics' cell rectangles: count per cell, then fill.
    auto forEachCell = [&](auto&& fn) {
        for (std::uint32_t s = 0; s < entries_.size(); ++s) {
            if (!entries_[s].live) continue;
            const Bounds b = ShapeBounds(entries_[s].shape);
            const int x0 = grid.Col(b.min.x - reach), x1 = grid.Col(b.max.x + reach);
            const int y0 = grid.Row(b.min.y - reach), y1 = grid.Row(b.max.y + reach);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x)
                    fn(static_cast<std::size_t>(y * grid.cols + x), s);
            }
        }
    };
    // Counts go one slot up so that the running sum turns them into starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    forEachCell([&](std::size_t cell, std::uint32_t) { ++cellStart_[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    // A copy serves as write cursors, because cellStart_ itself must keep the starts for InCell.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    forEachCell([&](std::size_t cell, std::uint32_t s) { items_[fill[cell]++] = s; });
}

}  // namespace engine::crowd
