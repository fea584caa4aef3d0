#include "game/level/EndGameReward.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Tolvane {

void EndGameReward::Setup(std::function<void(EndGameReward*)> onGetReward, std::int32_t nbCurrencies,
                          engine::Material* mat, float velocity) {
    forcedVelocity = velocity;
    material_ = mat;
    onGetReward_ = std::move(onGetReward);
    currency_ = nbCurrencies;
    // Two draws of the global source, each minus 0.5, make the start direction.
    const float x = engine::Random::value() - 0.5f;
    const float z = engine::Random::value() - 0.5f;
    const float len = std::sqrt(x * x + z * z);
    startDirection_ = len > 1e-5f ? engine::Vector3(x / len, 0.f, z / len) : engine::Vector3(0.f);
}

void EndGameReward::GetReward() {
    if (onGetReward_) onGetReward_(this);
    engine::Destroy(gameObject());
}

}  // namespace Tolvane
