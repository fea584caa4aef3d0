#pragma once
// One end-of-level reward: worth some coins, collected by the end-game special attack. It bounces about
// at a constant speed: set moving in a random horizontal direction, and rescaled to exactly
// `forcedVelocity` along its current direction at every physics step (a reward at rest stays at rest).
// Colliders here carry no bounciness, so the reward makes its own bounce: on touching something it
// mirrors the direction it came in about the contact's normal, and one stopped dead by a contact turns
// back the way it came instead of staying at rest. The label shows its coin value in the shell's colour.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class Material;
}

namespace Tolvane {

class EndGameReward final : public CoreBehaviour {
public:
    engine::Ref<engine::Text> currencyText;
    /// The shell, given the reward's material.
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::Rigidbody> rigidbody;
    /// World units per second.
    float forcedVelocity = 4.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("currencyText", currencyText);
        v("renderer", renderer);
        v("rigidbody", rigidbody);
        v("forcedVelocity", forcedVelocity);
    }

    /// Takes the speed, material, value and collection callback, and sets the reward moving (two draws of
    /// the engine's global random source make the direction).
    void Setup(std::function<void(EndGameReward*)> onGetReward, std::int32_t nbCurrencies,
               engine::Material* mat, float velocity);
    /// Calls the collection callback, then removes the reward.
    void GetReward();
    std::int32_t currency() const { return currency_; }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    /// Sets the body moving along `direction` (unit or zero) at `forcedVelocity`.
    void Move(engine::Vector3 direction);

    /// Unit direction of the last move, zero while at rest.
    engine::Vector3 heading_{0.f};
    std::function<void(EndGameReward*)> onGetReward_;
    std::int32_t currency_ = 0;
};

}  // namespace Tolvane
