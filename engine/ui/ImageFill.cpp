/*
 * Pairs the names used in content with enumerator numbers; the tables are static because the
 * returned spans only view them.
 */
#include "engine/ui/ImageFill.h"

namespace engine {

std::span<const EnumName> EnumNames(ImageType) {
    static constexpr EnumName names[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
    return names;
}

std::span<const EnumName> EnumNames(FillMethod) {
    static constexpr EnumName names[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    return names;
}

}  // namespace engine
