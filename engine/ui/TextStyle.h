#pragma once
// Text layout settings shared by Text and the UI draw list, with the value names content uses.
#include <cstdint>
#include <span>

#include "engine/core/FieldVisitor.h"

namespace engine {

/// Where the text block sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
/// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
/// Truncate: lines that do not fit the rectangle's height are not drawn. Overflow: they are drawn.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };
enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

std::span<const EnumName> EnumNames(TextAnchor);
std::span<const EnumName> EnumNames(HorizontalWrapMode);
std::span<const EnumName> EnumNames(VerticalWrapMode);
std::span<const EnumName> EnumNames(FontStyle);

/// Horizontal placement of an anchor: 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical placement of an anchor: 1 upper, 0.5 middle, 0 lower.
inline float VerticalFraction(TextAnchor a) {
    return 1.f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
