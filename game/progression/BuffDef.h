#pragma once
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/progression/BuffType.h"
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

class BuffPickup;

/// A timed buff that drops in play and unlocks with the player's level. Its identity is the asset: two
/// assets of one type are two buffs that run side by side.
class BuffDef : public CustomizableDef {
public:
    /// Largest loot weight, so that the loot pool's total stays within an int.
    static constexpr std::int32_t kMaxLootRandomWeight = 1000000;

    std::int64_t unlockAfterLevel = 0;
    // Effect
    /// Seconds the buff runs.
    float duration = 0.f;
    BuffType type = BuffType::BUFF_PLAYER_SPEED;
    /// Strength: a ratio for speed, damage, loot and pet rage; not read for invincibility and invisibility.
    float value = 0.f;
    // Looting
    /// The pickup dropped as loot.
    engine::Ref<BuffPickup> pickupTemplate;
    /// Weight of the pickup in the level's loot pool.
    std::int32_t lootRandomWeight = 0;

    std::int64_t GetUnlockLevel() const { return unlockAfterLevel; }

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("unlockAfterLevel", unlockAfterLevel);
        v("duration", duration, engine::Range::AtLeast(0));
        v("type", type);
        v("value", value);
        v("pickupTemplate", pickupTemplate);
        v("lootRandomWeight", lootRandomWeight, engine::Range{0, kMaxLootRandomWeight});
    }
};

}  // namespace Tolvane
