#pragma once
// The level's end zone. Entering it ends the level; with the end game it lays out a ring of rewards that
// the character collects with its final special attack.
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class CoreGame;
class EndGameReward;

class WinZone final : public CoreBehaviour {
public:
    /// Shown only during the end game.
    engine::Ref<engine::GameObject> endGame;
    float endGameKillAiRadius = 0.f;
    float endGameRewardSpawnRadius = 0.f;
    float endGameRewardNoSpawnRadius = 0.f;

    engine::Ref<CoreGame> core;
    std::vector<engine::Ref<EndGameReward>> rewards;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("endGame", endGame);
        v("endGameKillAiRadius", endGameKillAiRadius);
        v("endGameRewardSpawnRadius", endGameRewardSpawnRadius);
        v("endGameRewardNoSpawnRadius", endGameRewardNoSpawnRadius);
    }

    void Start() override;
    /// Shows the end game and lays out the rewards (counts and speeds from `random`, ring positions from
    /// the engine's global random source).
    void StartEndGame(CoreGame* controller, engine::RandomGenerator& random);
    /// Removes the rewards still lying around.
    void ExpireRewards();

private:
    void DidGetReward(EndGameReward* reward);
};

}  // namespace Tolvane
