#pragma once
// Progress towards the next item that unlocks with the player level, for the victory screen's teaser.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Tolvane {

/// The first of `candidates` with the smallest unlock level at or above `level`, and the progress to it
/// from the last unlock below `level` among `candidates` and `others` (0 when none): (level - a) / (b - a),
/// 1 when the next unlock is at `level` itself. (null, 0) when no candidate is left to unlock.
template <class TNext, class TOther>
std::pair<TNext*, float> GetUnlockRatio(std::int64_t level, const std::vector<TNext*>& candidates,
                                        const std::vector<TOther*>& others) {
    TNext* next = nullptr;
    for (TNext* def : candidates) {
        const std::int64_t at = def->GetUnlockLevel();
        if (at >= level && (!next || at < next->GetUnlockLevel())) next = def;
    }
    if (!next) return {nullptr, 0.f};

    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    auto consider = [&](std::int64_t at) {
        if (at < level && at > last) last = at;
    };
    for (TNext* def : candidates) consider(def->GetUnlockLevel());
    for (TOther* def : others) consider(def->GetUnlockLevel());
    const float a = last == std::numeric_limits<std::int64_t>::min() ? 0.f : static_cast<float>(last);
    const float b = static_cast<float>(next->GetUnlockLevel());
    if (b <= a) return {next, 1.f};
    return {next, (static_cast<float>(level) - a) / (b - a)};
}

}  // namespace Tolvane
