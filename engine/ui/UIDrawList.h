#pragma once
// The UI as a renderer sees it: every visible Image and Text of every active Canvas of a World, flattened
// into one list of items in draw order (the first item is drawn first, at the back). The renderer needs
// no knowledge of the UI classes: each item carries its geometry in screen pixels, its final colour and
// what to draw.
//
// Screen space: pixels, origin at the BOTTOM-LEFT corner of the screen, x to the right, y UP (the
// convention of pointer positions given to the UI and of GL viewports). The renderer flips y if its
// target has rows from the top.
//
// Draw order: root canvases by sortingOrder (lower first), canvases of equal order in the order they were
// enabled; inside a canvas the hierarchy depth first, parent before children, children in sibling order.
//
// Lifetime: `sprite`, `text` and `font` point into components and assets of the World; they stay valid
// until the World next runs game code (use the list in the frame it was gathered for).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/TextStyle.h"

namespace engine {

class Object;
class Sprite;
class World;

enum class UIDrawKind : std::uint8_t { Image, Text };

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Image;

    /// The element's rectangle in screen pixels, in the order bottom-left, top-left, top-right,
    /// bottom-right of the element's own (unrotated) frame: rotation, scale and mirroring are in the
    /// corner positions. Texture coordinates (0,0), (0,1), (1,1), (1,0) go with these corners for a
    /// Simple image whose texture rows run bottom up.
    Vector2 corners[4];
    /// Final colour: the graphic's colour with every enclosing CanvasGroup alpha multiplied into `a`.
    Color color = Color::White();

    // --- Image ---
    /// Null draws a solid rectangle of `color`. Otherwise a generated shape (RasterizeSprite) or, when
    /// sprite->isIcon(), the glyph sprite->glyphCodePoint() of the icon font fitted inside the rectangle
    /// with its aspect kept.
    const Sprite* sprite = nullptr;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// See FillOrigin in ImageFill.h.
    std::int32_t fillOrigin = 0;
    /// In [0, 1]; only used when imageType is Filled.
    float fillAmount = 1.f;
    /// Radial fills sweep clockwise when true.
    bool fillClockwise = true;
    /// Sliced images: the sprite's border measured in screen pixels (left, bottom, right, top).
    Vector4 slicedBorder{0.f};

    // --- Text ---
    /// UTF-8; lines are broken at '\n' and, with HorizontalWrapMode::Wrap, at the rectangle's width.
    std::string_view text;
    /// Font family name; empty means the default UI font (DejaVu Sans).
    std::string_view font;
    FontStyle fontStyle = FontStyle::Normal;
    /// Glyph size in screen pixels (the text's size with the canvas scale applied).
    float fontSize = 14.f;
    /// Line height as a multiple of the font's own line height.
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    /// The Graphic component this item came from (for debugging and tests).
    const Object* source = nullptr;

    /// Width and height of the rectangle in screen pixels (along its own axes).
    float width() const;
    float height() const;
    /// Angle of the rectangle's x axis from the screen's x axis, degrees, counter-clockwise.
    float rotation() const;
};

struct UIDrawList {
    std::vector<UIDrawItem> items;
    /// The screen size the list was laid out for.
    Vector2 screenSize{0.f};

    /// Keeps the storage, so that gathering every frame does not allocate once warm.
    void Clear() { items.clear(); }
};

/// Lays out every active Canvas of `world` for a screen of `screenSize` pixels (canvas scale, rectangles
/// under their anchors) and replaces `out` with the items to draw, in draw order.
void GatherUIDrawList(World& world, Vector2 screenSize, UIDrawList& out);

}  // namespace engine
