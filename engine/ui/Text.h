#pragma once
// A label: UTF-8 text drawn by the platform's font renderer inside the element's rectangle. Sizes are in
// canvas units (the draw list gives them in screen pixels). The default colour is a dark grey, as UI
// labels usually start.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextStyle.h"

namespace engine {

class Text final : public Graphic {
public:
    Text() { color = {50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f}; }
    Text(const Text&) = default;

    std::string text;
    /// Font family; empty is the default UI font.
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    std::int32_t fontSize = 14;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    /// Empty text draws nothing (it is still hit by ray casts).
    bool FillDrawItem(UIDrawItem& item, float pixelScale) const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("font", font);
        v("fontStyle", fontStyle);
        v("fontSize", fontSize);
        v("lineSpacing", lineSpacing);
        v("alignment", alignment);
        v("horizontalOverflow", horizontalOverflow);
        v("verticalOverflow", verticalOverflow);
    }
};

}  // namespace engine
