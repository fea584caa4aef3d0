/*
 * Supplies the name tables of the text style enums; the overload is chosen by the argument's type
 * and its value is ignored. The tables are static, so the returned spans stay valid.
 */
#include "engine/ui/TextStyle.h"

namespace engine {

std::span<const EnumName> EnumNames(TextAnchor) {
    // Numbers must follow the enumerator order, on which HorizontalFraction and VerticalFraction
    // also depend.
    static constexpr EnumName names[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                         {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                         {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return names;
}

std::span<const EnumName> EnumNames(HorizontalWrapMode) {
    static constexpr EnumName names[] = {{"Wrap", 0}, {"Overflow", 1}};
    return names;
}

std::span<const EnumName> EnumNames(VerticalWrapMode) {
    static constexpr EnumName names[] = {{"Truncate", 0}, {"Overflow", 1}};
    return names;
}

std::span<const EnumName> EnumNames(FontStyle) {
    static constexpr EnumName names[] = {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};
    return names;
}

}  // namespace engine
