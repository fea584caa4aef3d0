#pragma once
// Gathers the enemies around the character once per frame for its weapons' aims and its pet: sphere
// queries on the "Enemy" layer of radius 5, 10, 15, ... up to `maxRadius`, into a fixed buffer of 512
// colliders, stopping as soon as `targetResultsCount` entries are listed. The list is not cleared between
// radii, so an enemy found at a small radius is listed again at larger ones, and an enemy with several
// colliders once per collider; entries follow the radii. Nothing is searched before a definition is set,
// and with `maxRadius` below 5 nothing is ever found.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/AimDef.h"

namespace engine {
class Collider;
}

namespace Tolvane {

class AI;

class AimHelper final : public CoreBehaviour {
public:
    static constexpr std::size_t kResultsSize = 512;
    static constexpr float kRadiusStep = 5.f;

    std::int32_t targetResultsCount = 2;
    /// The search runs while this is on (the end zone switches it off).
    bool isFindingTarget = true;
    /// Rebuilt every frame.
    std::vector<engine::Ref<AI>> inRangeAis;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("targetResultsCount", targetResultsCount);
    }

    /// Called on every weapon change: the search reaches the weapon's auto-aim radius, and twice the
    /// pet's attack radius so that the pet's searches are covered too.
    void SetDef(const AimDef& def);
    void SetFindTarget(bool find) { isFindingTarget = find; }
    float maxRadius() const { return maxRadius_; }
    /// The listed enemy nearest to `centre` and strictly closer than `maxDist`; on a tie the one listed
    /// first. None while the search is off. Destroyed entries are skipped.
    AI* GetNearestAI(const engine::Vector3& centre, float maxDist) const;

    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Collider*> results_ = std::vector<engine::Collider*>(kResultsSize, nullptr);
    std::optional<AimDef> aimDef_;
    std::uint32_t aiLayer_ = 0;
    float maxRadius_ = 0.f;
};

}  // namespace Tolvane
