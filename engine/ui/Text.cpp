/*
 * Copies a label's settings into a draw item, where text and font become views of this component's
 * strings, so the item is usable only while those strings are unchanged.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UIDrawList.h"

namespace engine {

bool Text::FillDrawItem(UIDrawItem& item, float pixelScale) const {
    if (text.empty()) return false;
    item.kind = UIDrawKind::Text;
    item.text = text;
    item.font = font;
    item.fontStyle = fontStyle;
    item.fontSize = static_cast<float>(fontSize) * pixelScale;
    item.lineSpacing = lineSpacing;
    item.alignment = alignment;
    item.horizontalOverflow = horizontalOverflow;
    item.verticalOverflow = verticalOverflow;
    return true;
}

}  // namespace engine
