#pragma once
// Turns a zero-based level index into the ordered list of section templates of the level. Random sections
// are drawn by difficulty from the level's weighted pool, without repetition while the pool lasts; every
// draw takes from the given generator, so one seed gives one list.
#include <cstdint>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"

namespace Tolvane {

class CoreDef;
class Section;
struct LevelDef;

using SectionList = std::vector<engine::Ref<Section>>;

class LevelGenerator {
public:
    /// Highest level index the game plays: level numbers (index + 1) are shown and stored as 32-bit
    /// integers.
    static constexpr std::int64_t kMaxLevelIdx = 2147483646;

    /// Initial section (if any), then the forced list when not empty or the drawn sections, then the final
    /// section (if any), into `result`.
    static void GenerateLevel(const CoreDef& def, std::int64_t levelIdx, engine::RandomGenerator& random,
                              const SectionList& avoidSections, const SectionList& forceLevel,
                              SectionList& result);
    static SectionList GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                           engine::RandomGenerator& random, const SectionList& avoidSections);
    /// (levelIdx + 1) is a multiple of numberOfNormalLevelsForBoss (never when that is 0); exact for every
    /// index, the largest included.
    static bool IsLevelBoss(const CoreDef& def, std::int64_t levelIdx);
    static Section* DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                std::int64_t levelIdx, SectionList& currentSectionsPool,
                                engine::RandomGenerator& random);
};

}  // namespace Tolvane
