// The special wave growing through a crowd: the shipped hero releases the shipped damage wave, its final
// radius widened to 26 so that the front passes all of 1,000 still enemies packed around it (hit points
// high enough that none dies), at 50 physics steps per wave. Timed: the wave's own step (the ring query
// and the hit actions with everything they set off: damage, hit reactions, effects), apart from the rest
// of the frame, which runs as usual between steps. Counted: heap allocations of those steps, after three
// waves have warmed the pools and lists, and the colliders each wave reached.
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedContent.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/WeaponDef.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using namespace Tolvane;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kEnemies = 1000;
constexpr float kSpacing = 1.1f;
constexpr float kFinalRadius = 26.f;
constexpr int kWarmupWaves = 3;

/// 1,000 copies of the standard enemy on a square grid, nearest to the origin first, leaving room for
/// the character; returns how many colliders the wave can reach.
int PlaceCrowd(engine::Transform& level) {
    auto* enemyTemplate = engine::Assets::Get<engine::GameObject>("templates/enemies/Enemy");
    auto* hp = enemyTemplate->GetComponent<Damageable>();
    const std::int32_t authoredHp = hp->initHp;
    hp->initHp = 1 << 30;
    int placed = 0;
    for (int ring = 0; placed < kEnemies; ++ring) {
        for (int x = -ring; x <= ring && placed < kEnemies; ++x) {
            for (int z = -ring; z <= ring && placed < kEnemies; ++z) {
                if (std::max(std::abs(x), std::abs(z)) != ring) continue;
                const engine::Vector3 at{static_cast<float>(x) * kSpacing, 0.f,
                                         static_cast<float>(z) * kSpacing};
                if (glm::length(at) < 2.f) continue;
                engine::Instantiate(*enemyTemplate, &level)->transform().SetPosition(at);
                ++placed;
            }
        }
    }
    hp->initHp = authoredHp;
    return placed;
}

void BM_SpecialWaveThroughACrowd(benchmark::State& state) {
    static const bool loaded = bench::LoadShippedContent();
    if (!loaded) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    // As the application sets it at start: no log line for every vibration a hit asks for.
    Pelk::Toolkit::Vibration::VibrationManager::LogEnabled = false;
    engine::World world;
    engine::GameObject* core = world.CreateGameObject("Core");
    core->AddComponent<CoreDefProvider>()->coreDef = engine::Assets::Get<CoreDef>("defs/CoreDef");
    engine::GameObject* services = world.CreateGameObject("Services", &core->transform());
    services->AddComponent<AIManager>()->CanUpdate = false;
    services->AddComponent<Pelk::Toolkit::Pooling::PoolsManager>()->poolsContainer =
        &world.CreateGameObject("Pools", &core->transform())->transform();
    engine::GameObject* level = world.CreateGameObject("Level", &core->transform());
    const int enemies = PlaceCrowd(level->transform());

    Player* player = engine::Instantiate(*engine::Assets::Get<engine::GameObject>("templates/players/Hero"),
                                         &level->transform())
                         ->GetComponent<Player>();
    player->Setup(engine::Assets::Get<WeaponDef>("defs/weapons/Pistol"), {}, nullptr);
    SpecialAttackDef attack = *engine::Assets::Get<SpecialAttackDef>("defs/attacks/ShockWave");
    attack.maxRadius = kFinalRadius;
    attack.growSpeed = kFinalRadius;  // one second, 50 steps
    SpecialAttackHandler& handler = *player->specialAttackController;
    SpecialWave& wave = *handler.specialWave;
    wave.SetEnabled(false);  // stepped here, timed apart from the frame
    std::int64_t hits = 0;
    std::vector<Damageable*> targets;
    level->GetComponentsInChildren(targets);
    for (Damageable* d : targets) d->onHit.AddListener([&hits](engine::Transform*, std::int32_t) { ++hits; });
    world.Tick(kStep);

    // One step of the wave, a new wave when the last one is done; returns its time and allocations.
    std::int64_t waves = 0;
    const auto step = [&] {
        if (!wave.Attacking()) {
            handler.Attack(1.f, 1.f, &attack);
            ++waves;
        }
        world.Tick(kStep);
        const std::uint64_t before = bench::Allocations();
        const Clock::time_point start = Clock::now();
        wave.UpdateWave(kStep);
        const Clock::time_point end = Clock::now();
        return std::pair{end - start, bench::Allocations() - before};
    };
    while (waves < kWarmupWaves || wave.Attacking()) step();

    const std::int64_t hitsBefore = hits;
    const std::int64_t wavesBefore = waves;
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const auto [time, allocated] = step();
        allocations += allocated;
        state.SetIterationTime(std::chrono::duration<double>(time).count());
        ++steps;
    }
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["hits_per_wave"] =
        static_cast<double>(hits - hitsBefore) / static_cast<double>(waves - wavesBefore);
}
// 500 steps: 10 waves per repetition.
BENCHMARK(BM_SpecialWaveThroughACrowd)
    ->Iterations(500)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
