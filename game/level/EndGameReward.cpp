#include "game/level/EndGameReward.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace Tolvane {

namespace {

constexpr float kMinDirectionLength = 1e-5f;

}  // namespace

void EndGameReward::Setup(std::function<void(EndGameReward*)> onGetReward, std::int32_t nbCurrencies,
                          engine::Material* mat, float velocity) {
    forcedVelocity = velocity;
    if (engine::Renderer* r = renderer.get(); r && mat) r->SetSharedMaterial(mat);
    if (engine::Text* label = currencyText.get()) {
        label->text = std::to_string(nbCurrencies);
        if (mat) label->color = mat->color;
    }
    onGetReward_ = std::move(onGetReward);
    currency_ = nbCurrencies;
    const float x = engine::Random::value() - 0.5f;
    const float z = engine::Random::value() - 0.5f;
    const float len = std::sqrt(x * x + z * z);
    const engine::Vector3 dir = len > kMinDirectionLength ? engine::Vector3(x / len, 0.f, z / len) : engine::Vector3(0.f);
    if (engine::Rigidbody* body = rigidbody.get()) body->SetVelocity(dir * forcedVelocity);
}

void EndGameReward::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.get();
    if (!body) return;
    const engine::Vector3 v = body->velocity();
    const float len = glm::length(v);
    if (len > kMinDirectionLength) body->SetVelocity(v / len * forcedVelocity);
}

void EndGameReward::GetReward() {
    if (onGetReward_) onGetReward_(this);
    engine::Destroy(gameObject());
}

}  // namespace Tolvane
