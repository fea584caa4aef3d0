#pragma once
// The kind of a buff; the listeners of the buffs handler apply the effect of each kind.
#include <span>

#include "engine/core/FieldVisitor.h"

namespace Tolvane {

enum class BuffType : int {
    BUFF_PLAYER_SPEED = 0,
    BUFF_DAMAGES = 1,
    BUFF_LOOT_CHANCES = 2,
    BUFF_INVINCIBLE = 3,
    BUFF_INVISIBLE = 4,
    BUFF_PET_RAGE = 5,
};

inline std::span<const engine::EnumName> EnumNames(BuffType) {
    static constexpr engine::EnumName names[] = {
        {"BUFF_PLAYER_SPEED", 0}, {"BUFF_DAMAGES", 1},   {"BUFF_LOOT_CHANCES", 2},
        {"BUFF_INVINCIBLE", 3},   {"BUFF_INVISIBLE", 4}, {"BUFF_PET_RAGE", 5},
    };
    return names;
}

}  // namespace Tolvane
