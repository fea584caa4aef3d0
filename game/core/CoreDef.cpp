#include "game/core/CoreDef.h"

#include "engine/core/Log.h"

namespace Tolvane {

const LevelDef& CoreDef::GetLevel(const std::vector<LevelDef>& levels, std::int64_t index) {
    const LevelDef* candidate = nullptr;
    std::int64_t start = 0;
    for (const LevelDef& level : levels) {
        if (index < start) break;
        candidate = &level;
        start += level.levelCount;
    }
    if (candidate) return *candidate;
    if (!levels.empty()) return levels.front();
    // An empty catalogue is an authoring error; an empty record (no sections) keeps the game running.
    static const LevelDef empty;
    engine::Log::Error("The level catalogue is empty");
    return empty;
}

}  // namespace Tolvane
