#pragma once
// Draws the engine's UI draw list over the scene, in list order: solid and sprite images (simple,
// nine-sliced and filled), icon glyphs fitted in their rectangle, and text laid out in its rectangle
// (line breaks, wrapping at the width, alignment, line spacing, lines that do not fit cut when
// truncating). Quads follow the items' corners, so rotated and scaled elements draw as laid out.
// Consecutive quads with one texture go in one draw call.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "platform/GlProgram.h"

namespace engine {
struct UIDrawItem;
struct UIDrawList;
class Sprite;
}  // namespace engine

namespace platform {

class TextRenderer;

class UiRenderer {
public:
    explicit UiRenderer(TextRenderer& text) : text_(text) {}
    UiRenderer(const UiRenderer&) = delete;
    ~UiRenderer();

    struct SpriteTexture {
        unsigned id = 0;
        int width = 0, height = 0;
    };

    bool Init(std::string& error);
    /// Returns the draw calls made.
    int Draw(const engine::UIDrawList& list, int width, int height, bool hasText);
    /// The texture of a generated sprite, rasterised on first use and kept (also drawn in the world); no
    /// texture (id 0) for an icon or a sprite that cannot be rasterised.
    const SpriteTexture& TextureOf(const engine::Sprite& sprite);

private:
    struct Vertex {
        float x, y, u, v;
        engine::Color color;
    };

    void Image(const engine::UIDrawItem& item);
    void Sliced(const engine::UIDrawItem& item, const SpriteTexture& texture);
    void Filled(const engine::UIDrawItem& item);
    void Icon(const engine::UIDrawItem& item);
    void Text(const engine::UIDrawItem& item);
    /// A point of the item's rectangle from fractions (0, 0) bottom left to (1, 1) top right.
    static engine::Vector2 At(const engine::UIDrawItem& item, float fx, float fy);
    /// Adds a triangle; textures have their rows from the top, so v counts down from the top.
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Quad(const engine::UIDrawItem& item, float x0, float y0, float x1, float y1, float u0, float v0,
              float u1, float v1, const engine::Color& color);
    void UseTexture(unsigned texture);
    void Flush();

    TextRenderer& text_;
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0, white_ = 0;
    unsigned texture_ = 0;
    std::vector<Vertex> vertices_;
    std::unordered_map<std::int64_t, SpriteTexture> sprites_;
    std::vector<std::string> lines_;
    int calls_ = 0;
};

}  // namespace platform
