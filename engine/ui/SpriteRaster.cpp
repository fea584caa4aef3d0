/*
 * Draws a generated sprite on the CPU by computing, at each pixel centre, a signed distance in
 * pixels to the outline of its shape. RasterizeSprite picks a distance helper by shape, and one
 * shared step turns the distance into alpha, which smooths edges over about one pixel. A gradient
 * leaves the distance at its inside value and sets the colour instead.
 */
#include "engine/ui/SpriteRaster.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/Sprite.h"

namespace engine {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }

/// Signed distance in pixels to the edge of the ellipse filling the texture (negative inside).
float EllipseDistance(const Vector2& p, const Vector2& half) {
    // k is 1 on the outline. Scaling by the shorter half axis is exact for a circle only: with
    // half (10, 5) and p (15, 0), k is 1.5 and the result 2.5, though the edge is 5 pixels away.
    const float k = glm::length(p / half);
    return (k - 1.f) * std::min(half.x, half.y);
}

float RoundedBoxDistance(const Vector2& p, const Vector2& half, float radius) {
    // A radius beyond the shorter half side is cut to it, so a 64 x 32 box with radius 40 uses 16
    // and gets semicircular ends.
    const float r = std::min(radius, std::min(half.x, half.y));
    const Vector2 q = glm::abs(p) - half + Vector2(r);
    // The first term measures outside the inner box that is shrunk by r; the second is negative
    // only inside it.
    return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

/// Arrow pointing to +x; `p` from the texture's lower-left corner.
float ArrowDistance(const Vector2& p, const Vector2& size, float shaftWidth, float headLength) {
    // headLength is a fraction of the width and shaftWidth a fraction of the height: for 100 x 40
    // with 0.4 and 0.5, the head starts at x = 60 and the shaft reaches 10 pixels either side of
    // the middle.
    const float headStart = size.x * (1.f - headLength);
    const float halfHeight = size.y * 0.5f;
    const float y = std::abs(p.y - halfHeight);
    const float shaft = std::max({-p.x, p.x - headStart, y - shaftWidth * halfHeight});
    const float slope = halfHeight / (size.x - headStart);
    // Dividing by the root turns the vertical offset from the slanted edge into a perpendicular
    // one.
    const float edge = (y - slope * (size.x - p.x)) / std::sqrt(1.f + slope * slope);
    const float head = std::max(headStart - p.x, edge);
    return std::min(shaft, head);
}

}  // namespace

bool RasterizeSprite(const Sprite& sprite, std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (sprite.isIcon() || sprite.width < 1 || sprite.height < 1) return false;
    const int w = sprite.width, h = sprite.height;
    const Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    const Vector2 half = size * 0.5f;
    const float angle = sprite.gradientAngle * Mathf::Deg2Rad;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    // Length of the texture's projection on the gradient direction, so opposite corners map to 0
    // and 1 at any angle.
    const float extent = std::abs(size.x * dir.x) + std::abs(size.y * dir.y);
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Pixel centre, from the lower-left corner, y up.
            const Vector2 p{static_cast<float>(col) + 0.5f, static_cast<float>(h - 1 - row) + 0.5f};
            const Vector2 c = p - half;
            Color color = Color::White();
            // Shapes that set no distance keep -1, which gives full coverage below.
            float distance = -1.f;
            switch (sprite.shape) {
                case SpriteShape::Circle: distance = EllipseDistance(c, half); break;
                case SpriteShape::RoundedRectangle:
                    distance = RoundedBoxDistance(c, half, sprite.cornerRadius);
                    break;
                case SpriteShape::Ring: {
                    const float outer = EllipseDistance(c, half);
                    // Keeps a band of `thickness` inside the outline: with 4, an outer distance of
                    // -2 stays -2 (inside), while -6 becomes 2 (in the hole).
                    distance = std::max(outer, -outer - sprite.thickness);
                    break;
                }
                case SpriteShape::Arrow:
                    distance = ArrowDistance(p, size, sprite.shaftWidth, sprite.headLength);
                    break;
                case SpriteShape::Gradient:
                    color = sprite.gradient.Evaluate(extent > 0.f ? glm::dot(c, dir) / extent + 0.5f : 0.f);
                    break;
                case SpriteShape::Icon: break;
            }
            // Distance -0.5 gives full coverage, 0 gives half and 0.5 gives none.
            const float coverage = Mathf::Clamp01(0.5f - distance);
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + col) * 4];
            px[0] = ToByte(color.r);
            px[1] = ToByte(color.g);
            px[2] = ToByte(color.b);
            px[3] = ToByte(color.a * coverage);
        }
    }
    return true;
}

}  // namespace engine
