#pragma once
#include <cstdint>

#include "game/progression/CustomizableDef.h"

namespace Tolvane {

/// A timed buff that drops in play and unlocks with the player's level.
class BuffDef : public CustomizableDef {
public:
    std::int64_t unlockAfterLevel = 0;

    std::int64_t GetUnlockLevel() const { return unlockAfterLevel; }

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("unlockAfterLevel", unlockAfterLevel);
    }
};

}  // namespace Tolvane
