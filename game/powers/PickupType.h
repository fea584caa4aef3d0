/*
 * Defines the kinds of pickup and a table of their names and numbers.
 */
#pragma once
#include <span>

#include "engine/core/FieldVisitor.h"

namespace Tolvane {

enum class PickupType : int { PT_COIN = 0, PT_WEAPON = 1, PT_BUFF = 2 };

// The argument only selects the overload, and the static table keeps the returned span valid after
// the call.
inline std::span<const engine::EnumName> EnumNames(PickupType) {
    static constexpr engine::EnumName names[] = {{"PT_COIN", 0}, {"PT_WEAPON", 1}, {"PT_BUFF", 2}};
    return names;
}

}  // namespace Tolvane
