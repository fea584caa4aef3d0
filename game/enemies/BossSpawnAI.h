#pragma once
// A boss that calls in more enemies around the player every spawnCooldown seconds.
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class CoreController;
class Player;

class BossSpawnAI final : public CoreBehaviour {
public:
    float spawnCooldown = 0.f;

    engine::Ref<Player> currentPlayer;
    engine::Ref<CoreController> coreController;
    float runtimeSpawnCooldown = 0.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("spawnCooldown", spawnCooldown);
    }
};

}  // namespace Tolvane
