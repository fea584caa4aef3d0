#pragma once
// A boss that calls in a group of enemies near the player every spawnCooldown seconds, the first one a
// full cooldown after Setup. The group's centre is a ground tile of the current section about
// radiusNearToPlayer from the player (three random tries, then any tile); each enemy lands within
// radiusSpawn of it, or near the closest tile when that point is off the ground. Each landing spot shows
// the warning effect for warningDelay seconds before its enemy appears, registered, moving and counted;
// meanwhile the group's landing spots are listed in `landingSpots` (what the warnings show).
// Without a player set nothing is called in (the cooldown keeps running down).
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class AI;
class CoreGame;
class GroundGenerator;
class Player;

class BossSpawnAI final : public CoreBehaviour {
public:
    /// Most enemies one call may bring.
    static constexpr std::int32_t kMaxGroup = 1000;

    float spawnCooldown = 0.f;
    float radiusNearToPlayer = 0.f;
    float radiusSpawn = 0.f;
    float warningDelay = 0.f;
    std::int32_t numberOfAIsToSpawn = 0;
    /// Called-in enemies; CoreDef.aiTemplate when empty.
    engine::Ref<AI> forceTemplate;

    engine::Ref<Player> currentPlayer;
    engine::Ref<CoreGame> coreController;
    float runtimeSpawnCooldown = 0.f;
    /// The last centre tried and the last one chosen (for inspection).
    engine::Vector3 lastTriedCenter{0.f};
    engine::Vector3 lastChosenCenter{0.f};
    /// Where the enemies of the group called in last will land, from its call until they have landed;
    /// empty otherwise.
    std::vector<engine::Vector3> landingSpots;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("spawnCooldown", spawnCooldown, engine::Range::AtLeast(0.5));
        v("radiusNearToPlayer", radiusNearToPlayer, engine::Range::AtLeast(0));
        v("radiusSpawn", radiusSpawn, engine::Range::AtLeast(0));
        v("warningDelay", warningDelay, engine::Range::AtLeast(0));
        v("numberOfAIsToSpawn", numberOfAIsToSpawn, engine::Range{0, kMaxGroup});
        v("forceTemplate", forceTemplate);
    }

    void Setup(Player* player, CoreGame* controller);
    AI* GetTemplate();
    void Update() override;
    void OnDisable() override;

private:
    void SpawnGroup(Player& player);
    /// The centre of the next group, on a tile of `ground`, at this spawner's height.
    engine::Vector3 GroupCentre(const GroundGenerator& ground, const engine::Vector3& playerPosition);
    engine::Routine SpawnAI(engine::Vector3 position);
    engine::Routine ClearLandingSpots();
};

}  // namespace Tolvane
