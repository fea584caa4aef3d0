/*
 * Converts UI items into textured, coloured triangles and draws them in as few calls as list order
 * allows. Draw sets the GL state and hands each visible item to Image or Text; Image passes icons,
 * filled and sliced images on to their own methods. These work in fractions of the item's
 * rectangle, which At turns into screen positions. Vertices gather in one shared batch that
 * UseTexture flushes when the texture changes, so a method must select its texture before adding
 * vertices. Init must have succeeded before Draw, and the GL context must be current throughout,
 * destruction included.
 */
#include "platform/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRaster.h"
#include "engine/ui/UIDrawList.h"
#include "platform/TextRenderer.h"

namespace platform {
namespace {

// Maps pixels with the origin at the bottom left to clip space: on a 720 x 1280 screen (0, 0)
// becomes (-1, -1) and (360, 640) becomes (0, 0). The version directive has to stay on the first
// line of the string, as GLSL ES demands.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture times vertex colour covers all cases: solid images sample the white texel, and white
// text and icons take the item's colour.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

// Largest angle one triangle of a radial fill spans; a full circle takes 180 triangles.
constexpr float kDegreesPerStep = 2.f;

// There is no italic face, so italic text is drawn regular and bold italic text bold.
FontFace FaceOf(engine::FontStyle style) {
    return style == engine::FontStyle::Bold || style == engine::FontStyle::BoldAndItalic ? FontFace::Bold
                                                                                         : FontFace::Regular;
}

/// Where a ray from `p` along `d` leaves the unit square (p inside it).
engine::Vector2 Exit(const engine::Vector2& p, const engine::Vector2& d) {
    // No ray inside the unit square is longer than about 1.42, so 2 is above any real result. The
    // 1e-6 limits ignore the tiny component that rounding leaves in an axis-parallel direction;
    // from a corner it could otherwise give a length of 0 and collapse the triangle.
    float t = 2.f;
    if (d.x > 1e-6f) t = std::min(t, (1.f - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
    return p + d * t;
}

/// Centre, clockwise start angle (degrees, 0 along +x, counter-clockwise positive) and range of a radial
/// fill for its origin.
void RadialFrame(engine::FillMethod method, int origin, engine::Vector2& centre, float& start, float& range) {
    // The second modulo brings negative origins into the table range too: -1 becomes 3, and 5
    // becomes 1.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case engine::FillMethod::Radial90: {
            // Each row is centre x, centre y and start angle. Origin 0 sits in the bottom left
            // corner and starts at 90, straight up, so the clockwise quarter turn down to 0 covers
            // the square.
            static constexpr float corners[4][3] = {
                {0.f, 0.f, 90.f}, {0.f, 1.f, 0.f}, {1.f, 1.f, 270.f}, {1.f, 0.f, 180.f}};
            centre = {corners[origin][0], corners[origin][1]};
            start = corners[origin][2];
            range = 90.f;
            return;
        }
        case engine::FillMethod::Radial180: {
            // The centre is the middle of an edge. Origin 0, on the bottom edge, starts at 180 and
            // turns clockwise over the top to 0.
            static constexpr float edges[4][3] = {
                {0.5f, 0.f, 180.f}, {0.f, 0.5f, 90.f}, {0.5f, 1.f, 0.f}, {1.f, 0.5f, 270.f}};
            centre = {edges[origin][0], edges[origin][1]};
            start = edges[origin][2];
            range = 180.f;
            return;
        }
        default: {
            static constexpr float starts[4] = {270.f, 0.f, 90.f, 180.f};
            centre = {0.5f, 0.5f};
            start = starts[origin];
            range = 360.f;
            return;
        }
    }
}

}  // namespace

UiRenderer::~UiRenderer() {
    for (auto& [id, t] : sprites_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    // The program is built first, so a failure returns before any other GL object exists.
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the layout together with the buffer bound at this moment. Position,
    // texture coordinate and colour start at floats 0, 2 and 4 of Vertex, which relies on the
    // colour being four consecutive floats; a change to Vertex must be matched here.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

const UiRenderer::SpriteTexture& UiRenderer::TextureOf(const engine::Sprite& sprite) {
    // The lookup adds an empty entry for a new sprite. While its id stays 0, each call tries to
    // rasterise again. References into an unordered_map survive later insertions, so the result
    // stays valid when other sprites are added.
    SpriteTexture& t = sprites_[sprite.GetInstanceID()];
    if (t.id) return t;
    std::vector<std::uint8_t> rgba;
    if (!engine::RasterizeSprite(sprite, rgba) || sprite.width <= 0 || sprite.height <= 0) return t;
    t.width = sprite.width;
    t.height = sprite.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Only level 0 is uploaded, so the default minifying filter, which expects mipmaps, has to be
    // replaced.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

engine::Vector2 UiRenderer::At(const engine::UIDrawItem& item, float fx, float fy) {
    const engine::Vector2& o = item.corners[0];
    // Corners 0, 1 and 3 are bottom left, top left and bottom right; the fourth is taken to
    // complete the parallelogram. With these at (100, 50), (100, 150) and (300, 50), fractions
    // (0.5, 0.25) give (200, 75).
    return o + (item.corners[3] - o) * fx + (item.corners[1] - o) * fy;
}

void UiRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void UiRenderer::Quad(const engine::UIDrawItem& item, float x0, float y0, float x1, float y1, float u0,
                      float v0, float u1, float v1, const engine::Color& color) {
    const engine::Vector2 bl = At(item, x0, y0), tl = At(item, x0, y1), tr = At(item, x1, y1),
                          br = At(item, x1, y0);
    // v0 belongs to the lower edge y0 and v1 to the upper edge y1, which is why an upright image
    // passes 1 and then 0.
    const Vertex a{bl.x, bl.y, u0, v0, color}, b{tl.x, tl.y, u0, v1, color}, c{tr.x, tr.y, u1, v1, color},
        d{br.x, br.y, u1, v0, color};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void UiRenderer::UseTexture(unsigned texture) {
    if (texture == texture_) return;
    // Waiting vertices still belong to the old texture and must be drawn before it is replaced.
    // Quads using textures A, A, B, A therefore take three calls and keep their order.
    Flush();
    texture_ = texture;
}

void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    // Binding happens here, not in UseTexture, because creating a text or sprite texture in
    // between changes the binding. Texture 0 falls back to white. The upload relies on the buffer
    // and vertex array that Draw has bound.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : white_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++calls_;
}

void UiRenderer::Image(const engine::UIDrawItem& item) {
    if (item.sprite && item.sprite->isIcon()) return Icon(item);
    if (item.imageType == engine::ImageType::Filled) return Filled(item);
    const SpriteTexture* texture = item.sprite ? &TextureOf(*item.sprite) : nullptr;
    UseTexture(texture ? texture->id : white_);
    if (texture && texture->id && item.imageType == engine::ImageType::Sliced) return Sliced(item, *texture);
    // Texture rows run from the top, so the bottom edge samples v = 1.
    Quad(item, 0.f, 0.f, 1.f, 1.f, 0.f, 1.f, 1.f, 0.f, item.color);
}

void UiRenderer::Sliced(const engine::UIDrawItem& item, const SpriteTexture& texture) {
    const float w = std::max(item.width(), 1e-3f), h = std::max(item.height(), 1e-3f);
    const engine::Vector4 screen = item.slicedBorder;
    const engine::Vector4 tex = item.sprite->slicedBorder();
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // Borders are x left, y bottom, z right, w top. A border of 20 on a width of 200 cuts at 0.1
    // and 0.9. Each is limited to half the rectangle so that opposite borders cannot cross: 40 on
    // a width of 60 becomes 0.5, leaving the middle column empty.
    const float xs[4] = {0.f, std::min(screen.x / w, 0.5f), 1.f - std::min(screen.z / w, 0.5f), 1.f};
    const float ys[4] = {0.f, std::min(screen.y / h, 0.5f), 1.f - std::min(screen.w / h, 0.5f), 1.f};
    // Texture cuts come from the sprite's own border and size, independent of the screen cuts, so
    // corners keep their part of the image while the middle stretches.
    const float us[4] = {0.f, tex.x / tw, 1.f - tex.z / tw, 1.f};
    const float vs[4] = {1.f, 1.f - tex.y / th, tex.w / th, 0.f};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Quad(item, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], item.color);
        }
    }
}

void UiRenderer::Filled(const engine::UIDrawItem& item) {
    const SpriteTexture* texture = item.sprite ? &TextureOf(*item.sprite) : nullptr;
    UseTexture(texture && texture->id ? texture->id : white_);
    const float amount = std::clamp(item.fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    switch (item.fillMethod) {
        case engine::FillMethod::Horizontal: {
            const bool fromRight = item.fillOrigin == engine::FillOrigin::kRight;
            // Texture coordinates are cut along with the rectangle, so the image is uncovered and
            // not squeezed: 0.3 from the right draws x and u from 0.7 to 1.
            const float x0 = fromRight ? 1.f - amount : 0.f, x1 = fromRight ? 1.f : amount;
            return Quad(item, x0, 0.f, x1, 1.f, x0, 1.f, x1, 0.f, item.color);
        }
        case engine::FillMethod::Vertical: {
            const bool fromTop = item.fillOrigin == engine::FillOrigin::kTop;
            const float y0 = fromTop ? 1.f - amount : 0.f, y1 = fromTop ? 1.f : amount;
            return Quad(item, 0.f, y0, 1.f, y1, 0.f, 1.f - y0, 1.f, 1.f - y1, item.color);
        }
        default: break;
    }
    engine::Vector2 centre;
    float start = 0.f, range = 360.f;
    RadialFrame(item.fillMethod, item.fillOrigin, centre, start, range);
    // Clockwise sweeps turn the angle down from the start; counter-clockwise ones turn it up from the other
    // end of the range, so the wedge stays inside the rectangle.
    const float sweep = range * amount;
    // For a quarter fill at origin 0 and amount 0.5, clockwise runs from 90 to 45 and
    // counter-clockwise from 0 to 45, both in 23 steps.
    const float from = item.fillClockwise ? start : start - range;
    const float to = item.fillClockwise ? start - sweep : start - range + sweep;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / kDegreesPerStep)));
    auto vertex = [&](const engine::Vector2& f) {
        const engine::Vector2 p = At(item, f.x, f.y);
        return Vertex{p.x, p.y, f.x, 1.f - f.y, item.color};
    };
    const Vertex c = vertex(centre);
    Vertex prev = vertex(Exit(centre, {std::cos(glm::radians(from)), std::sin(glm::radians(from))}));
    for (int i = 1; i <= steps; ++i) {
        const float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        const Vertex next = vertex(Exit(centre, {std::cos(a), std::sin(a)}));
        Triangle(c, prev, next);
        prev = next;
    }
}

void UiRenderer::Icon(const engine::UIDrawItem& item) {
    const float w = item.width(), h = item.height();
    const TextRenderer::Texture t =
        text_.Get(item.sprite->glyph, static_cast<int>(std::lround(std::min(w, h))), FontFace::Icon);
    if (!t.id || w <= 0.f || h <= 0.f) return;
    UseTexture(t.id);
    // Fitted inside the rectangle with the glyph's own aspect.
    const float s = std::min(w / static_cast<float>(t.width), h / static_cast<float>(t.height));
    // A 60 x 64 texture in a 100 x 50 rectangle is scaled by 0.78125, giving a centred quad
    // 0.46875 of the width and the full height.
    const float fw = static_cast<float>(t.width) * s / w, fh = static_cast<float>(t.height) * s / h;
    Quad(item, 0.5f - fw * 0.5f, 0.5f - fh * 0.5f, 0.5f + fw * 0.5f, 0.5f + fh * 0.5f, 0.f, 1.f, 1.f, 0.f,
         item.color);
}

void UiRenderer::Text(const engine::UIDrawItem& item) {
    const float w = item.width(), h = item.height();
    const int size = static_cast<int>(std::lround(item.fontSize));
    if (item.text.empty() || w <= 0.f || h <= 0.f || size <= 0) return;
    const FontFace face = FaceOf(item.fontStyle);
    const bool wrap = item.horizontalOverflow == engine::HorizontalWrapMode::Wrap;
    lines_.clear();
    std::string_view rest = item.text;
    while (true) {
        const std::size_t nl = rest.find('\n');
        std::string_view paragraph = rest.substr(0, nl);
        // Greedy wrapping at spaces; a word wider than the rectangle stays on a line of its own.
        std::string line;
        std::size_t at = 0;
        // The bound includes the end, so an empty paragraph passes once and yields an empty line,
        // which keeps its height in the layout.
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (wrap && !line.empty() && static_cast<float>(text_.Measure(candidate, size, face)) > w) {
                lines_.push_back(line);
                candidate = std::string(word);
            }
            line = std::move(candidate);
            at = space + 1;
        }
        lines_.push_back(line);
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    const float lineHeight = static_cast<float>(text_.LineSkip(size, face)) * item.lineSpacing;
    std::size_t count = lines_.size();
    if (item.verticalOverflow == engine::VerticalWrapMode::Truncate && lineHeight > 0.f) {
        // Half a pixel of tolerance keeps a line that misses only by rounding: at height 100,
        // three lines of 33.4 still fit.
        count = std::min(count, static_cast<std::size_t>(std::floor((h + 0.5f) / lineHeight)));
    }
    const float block = lineHeight * static_cast<float>(count);
    // The fraction places the block: with height 200 and a block of 80, 1 puts its top at 200, 0.5
    // at 140 and 0 at 80.
    const float top = h - (h - block) * (1.f - engine::VerticalFraction(item.alignment));
    for (std::size_t i = 0; i < count; ++i) {
        const TextRenderer::Texture t = text_.Get(lines_[i], size, face);
        if (!t.id) continue;
        UseTexture(t.id);
        const float x = (w - static_cast<float>(t.width)) * engine::HorizontalFraction(item.alignment);
        const float lineTop = top - lineHeight * static_cast<float>(i);
        // The quad takes the texture's own height, so line spacing moves lines apart without
        // stretching glyphs.
        const float y = lineTop - static_cast<float>(t.height);
        Quad(item, x / w, y / h, (x + static_cast<float>(t.width)) / w, lineTop / h, 0.f, 1.f, 1.f, 0.f,
             item.color);
    }
}

int UiRenderer::Draw(const engine::UIDrawList& list, int width, int height, bool hasText) {
    calls_ = 0;
    if (list.items.empty()) return 0;
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnable(GL_BLEND);
    // Expects colours not yet multiplied by alpha. Blending stays on, and depth test and culling
    // stay off, after Draw returns.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    texture_ = white_;
    for (const engine::UIDrawItem& item : list.items) {
        if (item.color.a <= 0.f) continue;
        if (item.kind == engine::UIDrawKind::Image) {
            Image(item);
        } else if (hasText) {
            Text(item);
        }
    }
    // Draws the last batch while the vertex array is still bound, leaving no vertices waiting on a
    // text texture that EndFrame may delete.
    Flush();
    glBindVertexArray(0);
    return calls_;
}

}  // namespace platform
