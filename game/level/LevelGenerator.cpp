/*
 * Builds the ordered list of sections that makes up a level. GenerateLevel puts the optional first
 * and last sections around a middle part, which is either forced by the caller or drawn by
 * GetLevelSectionList. That method picks a level definition from the normal or boss catalogue and
 * calls DrawSection for each free slot, sharing one shrinking pool between the draws so that
 * sections are not repeated while others of the wanted difficulty remain.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "game/level/Section.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"
#include "toolkit/random/RandomExtensions.h"
#include "toolkit/random/RandomPoolUtils.h"

namespace Tolvane {
namespace {

bool Contains(const SectionList& list, const Section* s) {
    return std::any_of(list.begin(), list.end(), [s](const engine::Ref<Section>& r) { return r.get() == s; });
}

}  // namespace

void LevelGenerator::GenerateLevel(const CoreDef& def, std::int64_t levelIdx, engine::RandomGenerator& random,
                                   const SectionList& avoidSections, const SectionList& forceLevel,
                                   SectionList& result) {
    // The result is cleared before the other lists are read, so it must not be the same object as
    // avoidSections or forceLevel.
    result.clear();
    if (def.initialSection) result.push_back(def.initialSection);
    if (!forceLevel.empty()) {
        result.insert(result.end(), forceLevel.begin(), forceLevel.end());
    } else {
        SectionList drawn = GetLevelSectionList(def, levelIdx, random, avoidSections);
        result.insert(result.end(), drawn.begin(), drawn.end());
    }
    if (def.finalSection) result.push_back(def.finalSection);
}

bool LevelGenerator::IsLevelBoss(const CoreDef& def, std::int64_t levelIdx) {
    // levelIdx + 1 would overflow at the top of the range: compare remainders instead.
    if (def.numberOfNormalLevelsForBoss == 0) return false;
    const std::int64_t n = std::abs(static_cast<std::int64_t>(def.numberOfNormalLevelsForBoss));
    const std::int64_t r = levelIdx % n;
    // With n = 5, levels 4 and 9 leave remainder 4 and are boss levels. The -1 case covers
    // negative indices, where C++ remainders are negative: level -1 counts as a boss too.
    return r == n - 1 || r == -1;
}

SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, std::int64_t levelIdx,
                                                engine::RandomGenerator& random,
                                                const SectionList& avoidSections) {
    const bool different = IsFeatureOn(ABFeatures::FEAT_DIFFERENT_DIFFICULTY);
    const std::int64_t n = def.numberOfNormalLevelsForBoss;
    const bool boss = IsLevelBoss(def, levelIdx);
    std::int64_t catalogueIdx;
    const std::vector<LevelDef>* catalogue;
    if (boss) {
        catalogue = different ? &def.bossLevelsABTests : &def.bossLevels;
        // n cannot be zero here, since IsLevelBoss returns false in that case. With n = 5, levels
        // 4 and 9 become boss entries 0 and 1.
        catalogueIdx = levelIdx / n;
    } else {
        catalogue = different ? &def.levelsABTests : &def.levels;
        // Subtracts the boss levels already passed, so that normal entries follow on without gaps:
        // with n = 5, level 3 uses entry 3 and level 5 uses entry 4.
        catalogueIdx = n != 0 ? levelIdx - levelIdx / n : levelIdx;
    }
    const std::int64_t reportedIdx = boss ? levelIdx : catalogueIdx;
    const LevelDef& level = CoreDef::GetLevel(*catalogue, catalogueIdx);
    // A forced list is returned as it stands: avoidSections and the random draws below play no
    // part.
    if (!level.forcedSections.empty()) return level.forcedSections;

    // A copy, because DrawSection removes entries from the pool and may add some back.
    SectionList pool = boss ? def.bossSections : def.sections;
    // Avoided sections are dropped only when enough others remain: with 10 in the pool and 3 to
    // avoid, a sectionCount of 6 drops them (10 > 9) and 7 keeps them. The max stops a negative
    // count from turning into a huge unsigned number.
    if (!avoidSections.empty() &&
        pool.size() > avoidSections.size() + static_cast<std::size_t>(std::max(level.sectionCount, 0))) {
        std::erase_if(pool, [&](const engine::Ref<Section>& s) { return Contains(avoidSections, s.get()); });
    }
    SectionList result;
    const int first = def.initialSection ? 1 : 0;
    // sectionCount includes the initial and final sections: a count of 5 with both present draws
    // slots 1 to 3. The slot number also decides which difficulty pool DrawSection uses.
    const int end = def.finalSection ? level.sectionCount - 1 : level.sectionCount;
    for (int i = first; i < end; ++i)
        result.emplace_back(DrawSection(level, def, i, reportedIdx, pool, random));
    return result;
}

Section* LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                     std::int64_t levelIdx, SectionList& currentSectionsPool,
                                     engine::RandomGenerator& random) {
    const auto& diffPool =
        !level.randomDiffPoolAlt.empty() && index % 2 == 1 ? level.randomDiffPoolAlt : level.randomDiffPool;
    const int diff = Pelk::Toolkit::RandomPoolUtils::DrawElementFromPool(random, diffPool);
    SectionList candidates;
    for (const auto& s : currentSectionsPool) {
        if (s && s->GetDifficulty() == diff) candidates.push_back(s);
    }
    if (candidates.empty()) {
        engine::Log::Info(fmt::format("No more section with diff {}", diff));
        for (const auto& s : coreDef.sections) {
            if (s && s->GetDifficulty() == diff) candidates.push_back(s);
        }
        if (!candidates.empty()) {
            // Refilling the pool allows repeats once a difficulty has run out; the section picked
            // now is taken out again below.
            currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
        } else {
            engine::Log::Warning(
                fmt::format("No section with difficulty {} found, referenced in level {}. Will use random "
                            "other difficulty",
                            diff, levelIdx));
            // Last resort: the wanted difficulty is given up and the whole section list is
            // eligible.
            candidates = coreDef.sections;
        }
    }
    if (candidates.empty()) {
        engine::Log::Error("No section to draw from: the core definition lists no sections");
        return nullptr;
    }
    Section* picked = Pelk::Toolkit::RandomExtensions::ListElem(random, candidates).get();
    const auto it = std::find_if(currentSectionsPool.begin(), currentSectionsPool.end(),
                                 [picked](const engine::Ref<Section>& r) { return r.get() == picked; });
    // Only the first match is removed, so a section listed twice can be drawn twice. After the
    // last resort above, the pick may not be in the pool at all.
    if (it != currentSectionsPool.end()) currentSectionsPool.erase(it);
    return picked;
}

}  // namespace Tolvane
