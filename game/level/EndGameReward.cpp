/*
 * Keeps a reward sliding at constant speed and bouncing off what it hits. Setup, FixedUpdate and
 * OnCollisionEnter each change course through Move, which updates heading_ and the body's velocity
 * together.
 */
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
    // Has to be set before the Move call below, which multiplies the direction by it.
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
    Move(len > kMinDirectionLength ? engine::Vector3(x / len, 0.f, z / len) : engine::Vector3(0.f));
}

void EndGameReward::Move(engine::Vector3 direction) {
    heading_ = direction;
    if (engine::Rigidbody* body = rigidbody.get()) body->SetVelocity(direction * forcedVelocity);
}

void EndGameReward::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.get();
    if (!body) return;
    engine::Vector3 v = body->velocity();
    // Move writes the whole velocity, so dropping y here also cancels any rise or fall at each
    // step.
    v.y = 0.f;
    const float len = glm::length(v);
    if (len > kMinDirectionLength) {
        Move(v / len);
    } else if (glm::length(heading_) > kMinDirectionLength) {
        Move(-heading_);
    }
}

void EndGameReward::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contactCount == 0) return;
    const engine::Vector3 n = collision.contacts[0].normal;
    const float into = glm::dot(heading_, n);
    // A negative `into` means heading against the normal: (1, 0, 0) on a normal of (-1, 0, 0)
    // gives -1 and mirrors to (-1, 0, 0). Otherwise the reward is already leaving, and mirroring
    // would send it back in.
    if (into < 0.f) Move(glm::normalize(heading_ - 2.f * into * n));
}

void EndGameReward::GetReward() {
    // The callback comes first so that it can still read the reward, such as its currency().
    if (onGetReward_) onGetReward_(this);
    engine::Destroy(gameObject());
}

}  // namespace Tolvane
