#pragma once
// One end-of-level reward: worth some coins, collected by the end-game special attack.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class EndGameReward : public CoreBehaviour {
public:
    float forcedVelocity = 4.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("forcedVelocity", forcedVelocity);
    }

    void Setup(std::function<void(EndGameReward*)> onGetReward, std::int32_t nbCurrencies, engine::Material* mat,
               float velocity);
    /// Calls the collection callback, then removes the reward.
    void GetReward();
    std::int32_t currency() const { return currency_; }
    /// Horizontal unit direction the reward starts moving in (zero when the draw was too short).
    const engine::Vector3& startDirection() const { return startDirection_; }
    engine::Material* material() const { return material_.get(); }

private:
    std::function<void(EndGameReward*)> onGetReward_;
    std::int32_t currency_ = 0;
    engine::Ref<engine::Material> material_;
    engine::Vector3 startDirection_{0.f};
};

}  // namespace Tolvane
