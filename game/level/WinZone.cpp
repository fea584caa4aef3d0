/*
 * Runs the end game's rewards from layout to removal. StartEndGame expands the reward definitions
 * into a shuffled list, then creates one reward per entry around the zone. Each reward reports
 * back through a callback that pays its currency and takes it off the shared list. ExpireRewards
 * then destroys whatever that list still holds.
 */
#include "game/level/WinZone.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreGame.h"
#include "game/level/EndGameReward.h"
#include "toolkit/fx/FX.h"
#include "toolkit/random/RandomExtensions.h"

namespace Tolvane {

using Pelk::Toolkit::RandomExtensions;

void WinZone::Start() {
    if (endGame) endGame->SetActive(false);
}

void WinZone::StartEndGame(CoreGame* controller, engine::RandomGenerator& random) {
    if (endGame) endGame->SetActive(true);
    core = controller;
    rewards.clear();
    const EndGameDef& def = CoreDef()->endGameDef;
    // One pointer per reward to create: two definitions drawing counts of 3 and 2 give five
    // entries. They point into the definition's own list, which must not change while this method
    // runs.
    std::vector<const EndGameRewardDef*> list;
    for (const EndGameRewardDef& entry : def.rewardsDef) {
        const int n = RandomExtensions::MinMax(random, static_cast<int>(entry.count.x),
                                               static_cast<int>(entry.count.y));
        for (int k = 0; k < n; ++k) list.push_back(&entry);
    }
    // Mixes the kinds, since the list was filled one definition at a time. It runs before the
    // template check, so the count and shuffle draws are taken from the generator even when no
    // reward can be created.
    RandomExtensions::Shuffle(random, list);
    EndGameReward* rewardTemplate = def.rewardTemplate.get();
    if (!rewardTemplate) return;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const EndGameRewardDef& entry = *list[static_cast<std::size_t>(i)];
        EndGameReward* reward = engine::Instantiate(*rewardTemplate, transform());
        reward->Setup([this](EndGameReward* r) { DidGetReward(r); }, entry.nbCurrencies,
                      entry.exteriorMat.get(),
                      RandomExtensions::MinMax(random, entry.forcedVelocity.x, entry.forcedVelocity.y));
        reward->transform()->SetRotation(engine::Quat::identity);
        const float u = engine::Random::value();
        const float a = engine::Random::value();
        const float b = engine::Random::value();
        // Whole degrees per slot: 8 rewards give steps of 45, so reward 2 starts at 90, and a =
        // 0.25 with b = 0.5 adds 90 and 0 for an angle of 180. An empty list never enters the
        // loop, so the division by count cannot meet zero.
        const float angle = static_cast<float>(i * (360 / count)) + a * 360.f + (b * 20.f - 10.f);
        const float rad = angle * engine::Mathf::Deg2Rad;
        const engine::Vector3 dir{std::cos(rad), 0.f, std::sin(rad)};
        // Blends from the inner to the outer radius: with radii 2 and 6, u = 0.5 places the reward
        // 4 units out.
        const float d =
            endGameRewardNoSpawnRadius + (endGameRewardSpawnRadius - endGameRewardNoSpawnRadius) * u;
        reward->transform()->SetPosition(transform()->position() + dir * d + engine::Vector3(0.f, 1.5f, 0.f));
        rewards.emplace_back(reward);
    }
}

void WinZone::ExpireRewards() {
    Pelk::Toolkit::FX* fail = CoreDef() ? CoreDef()->endGameDef.failRewardFx.get() : nullptr;
    for (const auto& r : rewards) {
        // A reward destroyed by other means leaves an empty reference, which is skipped.
        if (EndGameReward* reward = r.get()) {
            Pelk::Toolkit::FX::TryPlayInstance(fail, reward->transform(), transform());
            engine::Destroy(reward->gameObject());
        }
    }
    rewards.clear();
}

void WinZone::DidGetReward(EndGameReward* reward) {
    Pelk::Toolkit::FX::TryPlayInstance(CoreDef()->endGameDef.winRewardFx.get(), reward->transform(),
                                       transform());
    engine::Log::Info(fmt::format("gain {}", reward->currency()));
    if (CoreGame* c = core.get()) c->WinCurrency(reward->currency(), reward->transform());
    // Taking the collected reward off the list keeps ExpireRewards from playing the fail effect on
    // it.
    std::erase_if(rewards, [reward](const engine::Ref<EndGameReward>& r) { return r.get() == reward; });
}

}  // namespace Tolvane
