#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

/// A carried weapon and its ammunition (-1: unlimited).
struct WeaponSlot {
    engine::Ref<WeaponDef> weaponDef;
    std::int32_t ammunitions = 0;

    bool HasUnlimitedAmmo() const { return ammunitions == -1; }
};

}  // namespace Tolvane
