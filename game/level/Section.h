#pragma once
// The root of a section template: its difficulty, and once copied into the level, its ground and the
// locked end zones on it.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class CoreDef;
class GroundGenerator;
class WinZoneLocked;

class Section final : public CoreBehaviour {
public:
    std::int32_t difficulty = 0;
    /// Used instead of `difficulty` when the different-difficulty flag is on; -1 will be evaluated to
    /// above difficulty.
    std::int32_t abTestDifferentDifficulty = -1;
    bool isBossLevel = false;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("difficulty", difficulty);
        v("abTestDifferentDifficulty", abTestDifferentDifficulty);
        v("isBossLevel", isBossLevel);
    }

    std::int32_t GetDifficulty() const;
    /// Finds and lays the ground, collects its locked end zones, hides the ground when not `isVisible`.
    void Setup(class CoreDef* def, bool isVisible);
    /// Opens every locked end zone, in order.
    void DidClearSection();
    void ToggleGround(bool enabled);

    GroundGenerator* Ground() const;
    const std::vector<engine::Ref<WinZoneLocked>>& winZoneLocked() const { return winZoneLocked_; }

private:
    engine::Ref<GroundGenerator> ground_;
    std::vector<engine::Ref<WinZoneLocked>> winZoneLocked_;
};

}  // namespace Tolvane
