#pragma once

namespace engine {

/// Registers the UI's content types (sprites, rectangles, canvases, graphics and controls).
void RegisterUITypes();

}  // namespace engine
