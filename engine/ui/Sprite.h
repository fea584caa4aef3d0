#pragma once
// Sprite asset: a picture for Images, made at run time so that the repository ships no binary images.
// Either a generated shape (rasterised on the CPU by RasterizeSprite into white RGBA pixels whose alpha is
// the coverage; the Image colour tints it) or one glyph of the icon font (drawn by the platform with its
// font renderer). Authored in content/ like other definitions:
//   {"$type": "Sprite", "shape": "RoundedRectangle", "width": 64, "height": 64, "cornerRadius": 24}
//   {"$type": "Sprite", "shape": "Icon", "glyph": "\uf013"}
// The icon font is Font Awesome 4.7 from Debian's fonts-font-awesome (scripts/setup installs it); a glyph
// is written as the character itself, usually as a JSON \u escape of its code point.
//
// Generated shapes, all centred in a width x height texture with an anti-aliased edge one pixel wide:
//   Circle            the largest ellipse that fits (a circle in a square texture)
//   RoundedRectangle  the whole texture with corners of `cornerRadius` pixels
//   Ring              a Circle with a hole: the band is `thickness` pixels wide
//   Arrow             pointing right (+x): a shaft `shaftWidth` of the height thick and a head taking
//                     `headLength` of the width; rotate the element to point elsewhere
//   Gradient          the whole texture coloured by `gradient` along `gradientAngle` degrees (0: left to
//                     right, 90: bottom to top)
// Sliced images keep `border` (left, bottom, right, top, in texture pixels) at its size; a RoundedRectangle
// with no border authored uses its corner radius on every side.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

enum class SpriteShape : std::uint8_t { Circle, RoundedRectangle, Ring, Arrow, Gradient, Icon };
std::span<const EnumName> EnumNames(SpriteShape);

class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(const Sprite&) = default;

    SpriteShape shape = SpriteShape::Circle;
    /// Texture size in pixels; also the size Image::SetNativeSize gives an element.
    std::int32_t width = 64;
    std::int32_t height = 64;
    float cornerRadius = 16.f;
    float thickness = 8.f;
    float shaftWidth = 0.4f;
    float headLength = 0.45f;
    Gradient gradient;
    float gradientAngle = 0.f;
    /// Icon: one character of the icon font (UTF-8).
    std::string glyph;
    Vector4 border{0.f};

    bool isIcon() const { return shape == SpriteShape::Icon; }
    /// Code point of the first character of `glyph`, 0 when there is none or it is not valid UTF-8.
    std::uint32_t glyphCodePoint() const;
    /// Border used when the sprite is sliced (left, bottom, right, top, texture pixels).
    Vector4 slicedBorder() const;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("width", width);
        v("height", height);
        v("cornerRadius", cornerRadius);
        v("thickness", thickness);
        v("shaftWidth", shaftWidth);
        v("headLength", headLength);
        v("gradient", gradient);
        v("gradientAngle", gradientAngle);
        v("glyph", glyph);
        v("border", border);
        if (v.IsReader()) Check(v);
    }

private:
    void Check(FieldVisitor& v) const;
};

}  // namespace engine
