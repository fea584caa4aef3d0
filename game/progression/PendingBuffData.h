#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/BuffDef.h"

namespace Tolvane {

/// A running buff and the seconds it has left.
struct PendingBuff {
    engine::Ref<BuffDef> buff;
    float remaingTime = 0.f;
};

/// Buffs carried into a level: those unlocked for it, and those still running.
struct PendingBuffData {
    std::vector<engine::Ref<BuffDef>> availableBuffs;
    std::vector<PendingBuff> pendingBuffs;
};

}  // namespace Tolvane
