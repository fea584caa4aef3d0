#pragma once
#include <cstdint>

#include "game/progression/BuffType.h"
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

/// A timed buff that drops in play and unlocks with the player's level.
class BuffDef : public CustomizableDef {
public:
    std::int64_t unlockAfterLevel = 0;
    /// Seconds the buff runs.
    float duration = 0.f;
    BuffType type = BuffType::BUFF_PLAYER_SPEED;
    /// Strength: a ratio for speed, damage, loot and pet rage.
    float value = 0.f;

    std::int64_t GetUnlockLevel() const { return unlockAfterLevel; }

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("unlockAfterLevel", unlockAfterLevel);
        v("duration", duration);
        v("type", type);
        v("value", value);
    }
};

}  // namespace Tolvane
