#pragma once
// Flat screen-space items drawn over the scene, in order: filled rectangles and lines of text. Positions
// and sizes are pixels from the top left of the window.
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace platform {

struct OverlayItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    /// Rect: the rectangle. Text: the point the line is centred on (w and h unused).
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    engine::Color color = engine::Color::White();
    std::string text;
    /// Text height in pixels.
    int fontSize = 32;
};

using Overlay = std::vector<OverlayItem>;

}  // namespace platform
