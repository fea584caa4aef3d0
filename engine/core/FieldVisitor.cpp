/*
 * Builds the messages for numbers and entry counts that fall outside their declared bounds.
 */
#include "engine/core/FieldVisitor.h"

#include <cmath>

#include <fmt/format.h>

namespace engine::detail {

std::string RangeText(const Range& range, bool whole) {
    const char* kind = whole ? "a whole number" : "a number";
    // Infinity is Range's default max, so AtLeast(1) on an integer reads "expected a whole number
    // of at least 1".
    if (std::isinf(range.max)) return fmt::format("expected {} of at least {}", kind, range.min);
    return fmt::format("expected {} from {} to {}", kind, range.min, range.max);
}

std::string LengthText(const Length& length) {
    const auto entries = [](std::size_t n) { return n == 1 ? "entry" : "entries"; };
    if (length.max == std::numeric_limits<std::size_t>::max()) {
        return fmt::format("expected at least {} {}", length.min, entries(length.min));
    }
    // Equal bounds collapse to one count: {3, 3} gives "expected 3 entries".
    if (length.min == length.max) return fmt::format("expected {} {}", length.min, entries(length.min));
    return fmt::format("expected {} to {} entries", length.min, length.max);
}

}  // namespace engine::detail
