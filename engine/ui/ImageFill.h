#pragma once
// How an Image spreads its sprite over its rectangle, with the value names content uses.
#include <cstdint>
#include <span>

#include "engine/core/FieldVisitor.h"

namespace engine {

/// Simple: the sprite stretched over the rectangle. Sliced: nine patches, the sprite's borders kept at
/// their size. Filled: only the part given by the fill method, origin and amount is drawn.
enum class ImageType : std::uint8_t { Simple, Sliced, Filled };

/// Horizontal and Vertical cut the rectangle along one axis; the radial methods sweep an angle of 90,
/// 180 or 360 degrees about a corner, an edge centre or the centre.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where filling starts (Image::fillOrigin), per method:
///   Horizontal: 0 left, 1 right             Vertical: 0 bottom, 1 top
///   Radial90:  0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner swept about)
///   Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge whose centre is swept about)
///   Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts from)
namespace FillOrigin {
inline constexpr int kLeft = 0, kRight = 1, kBottom = 0, kTop = 1;
}

std::span<const EnumName> EnumNames(ImageType);
std::span<const EnumName> EnumNames(FillMethod);

}  // namespace engine
