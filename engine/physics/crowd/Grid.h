#pragma once
// The crowd's uniform grid: square cells over the world's area, numbered row by row.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::crowd {

struct Grid {
    Vector2 min{0.f};
    Vector2 max{0.f};
    float cell = 1.f;
    float invCell = 1.f;
    int cols = 1;
    int rows = 1;

    int cellCount() const { return cols * rows; }
    /// Column and row of a point; points outside the area land on the edge cells.
    int Col(float x) const { return Index((x - min.x) * invCell, cols); }
    int Row(float y) const { return Index((y - min.y) * invCell, rows); }
    std::uint32_t CellOf(Vector2 p) const { return static_cast<std::uint32_t>(Row(p.y) * cols + Col(p.x)); }
    Vector2 Clamp(Vector2 p) const { return glm::clamp(p, min, max); }

private:
    // Clamps in float first (NaN to 0): converting an out-of-range float to int is undefined.
    static int Index(float f, int count) {
        if (!(f > 0.f)) return 0;
        const float last = static_cast<float>(count - 1);
        return f >= last ? count - 1 : static_cast<int>(f);
    }
};

}  // namespace engine::crowd
