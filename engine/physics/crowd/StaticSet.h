#pragma once
// The crowd world's static colliders and, per grid cell, the ones a body in that cell may touch.
// The per-cell lists are rebuilt at the next step after any change (statics change rarely).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/crowd/CrowdTypes.h"
#include "engine/physics/crowd/Grid.h"
#include "engine/physics/crowd/HandlePool.h"

namespace engine::crowd {

class StaticSet {
public:
    struct Entry {
        Shape shape;
        Vector2 rotation{1.f, 0.f};  // of a box: (cos, sin) of its angle
        std::uint8_t layer = 0;
        bool trigger = false;
        bool report = false;
        bool live = false;
        std::uintptr_t userData = 0;
    };

    /// The shape must be usable (IsUsable); the caller checks.
    StaticId Create(const StaticDef& def);
    bool Destroy(StaticId id);
    bool SetShape(StaticId id, const Shape& shape);
    const Entry* Find(StaticId id) const;

    /// Lists each live static in every cell whose area (edge cells reaching out without end) comes within
    /// `reach` of its bounds. Does nothing when nothing changed since the last call with this grid.
    void Rebuild(const Grid& grid, float reach);
    void Invalidate() { dirty_ = true; }

    std::span<const std::uint32_t> InCell(std::uint32_t cell) const {
        return {items_.data() + cellStart_[cell], items_.data() + cellStart_[cell + 1]};
    }
    const Entry& at(std::uint32_t index) const { return entries_[index]; }
    std::uint32_t generation(std::uint32_t index) const { return handles_.generation(index); }
    void ReleasePending() { handles_.ReleasePending(); }

private:
    HandlePool handles_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> cellStart_{0, 0};
    std::vector<std::uint32_t> items_;
    bool dirty_ = true;
};

}  // namespace engine::crowd
