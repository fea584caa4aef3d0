/*
 * Holds the sprite logic beyond plain fields: decoding the icon character, choosing the border for
 * slicing, and checking values as they are read from content.
 */
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

constexpr std::int32_t kMaxTextureSize = 4096;

}  // namespace

std::span<const EnumName> EnumNames(SpriteShape) {
    static constexpr EnumName names[] = {{"Circle", 0}, {"RoundedRectangle", 1}, {"Ring", 2},
                                         {"Arrow", 3},  {"Gradient", 4},         {"Icon", 5}};
    return names;
}

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// EF 80 93 starts with 0xF, becomes 0x3C0, then 0xF013. A result of 0 means no usable character,
// and bytes after the first character are ignored.
std::uint32_t Sprite::glyphCodePoint() const {
    if (glyph.empty()) return 0;
    const auto byte = [this](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(glyph[i]));
    };
    const std::uint32_t b0 = byte(0);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that a truncated sequence is not read past its end.
    if (glyph.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return cp;
}

Vector4 Sprite::slicedBorder() const {
    const bool none = border.x == 0.f && border.y == 0.f && border.z == 0.f && border.w == 0.f;
    // The corner radius stands in only when all four sides are zero; one authored side is enough
    // to use the border as written.
    if (none && shape == SpriteShape::RoundedRectangle) return Vector4(cornerRadius);
    return border;
}

// Glyph and ring thickness are checked only for the shapes that use them, while corner radius,
// shaft and head limits apply to every shape.
void Sprite::Check(FieldVisitor& v) const {
    if (width < 1 || width > kMaxTextureSize) v.Invalid("/width", "expected a size from 1 to 4096 pixels");
    if (height < 1 || height > kMaxTextureSize) v.Invalid("/height", "expected a size from 1 to 4096 pixels");
    if (shape == SpriteShape::Icon && glyphCodePoint() == 0) {
        v.Invalid("/glyph", "an icon needs one character of the icon font");
    }
    if (cornerRadius < 0.f) v.Invalid("/cornerRadius", "expected 0 or more");
    if (shape == SpriteShape::Ring && thickness <= 0.f) v.Invalid("/thickness", "expected more than 0");
    if (shaftWidth <= 0.f || shaftWidth > 1.f) v.Invalid("/shaftWidth", "expected a fraction in (0, 1]");
    if (headLength <= 0.f || headLength > 1.f) v.Invalid("/headLength", "expected a fraction in (0, 1]");
}

}  // namespace engine
