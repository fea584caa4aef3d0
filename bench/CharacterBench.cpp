// The character's own work per frame in a crowd: the shipped hero with a pistol in each hand, standing in
// a hole in the middle of 1,000 still enemies (hit points high enough that none dies) and firing for 10
// simulated seconds at 60 frames per second, its finger held with a small deflection. Timed per frame:
// the whole frame minus the physics step (measured by two world systems around the physics world), i.e.
// input, the character, its body request, the target search, aiming, firing, projectile flight and the
// effects. Counted: heap allocations per frame of the whole frame, once the pools are warm.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedContent.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/flow/CoreController.h"
#include "game/player/CamController.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/PickupsController.h"
#include "game/progression/WeaponDef.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using namespace Tolvane;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.f / 60.f;
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kSpacing = 1.1f;

/// Times the physics step: `start` sits before the physics world in the fixed-step systems, `end` after
/// it; `total` adds up the steps of a frame.
class PhysicsClock {
public:
    class Start final : public engine::WorldSystem {
    public:
        explicit Start(PhysicsClock& c) : clock(c) {}
        void FixedStep() override { clock.begin = Clock::now(); }
        PhysicsClock& clock;
    };
    class End final : public engine::WorldSystem {
    public:
        explicit End(PhysicsClock& c) : clock(c) {}
        void FixedStep() override { clock.total += Clock::now() - clock.begin; }
        PhysicsClock& clock;
    };
    Start start{*this};
    End end{*this};
    Clock::time_point begin;
    Clock::duration total{};
};

void BM_CharacterFiringIntoACrowd(benchmark::State& state) {
    static const bool loaded = bench::LoadShippedContent();
    if (!loaded) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    engine::World world;
    PhysicsClock physics;
    world.AddSystem(&physics.start);

    engine::GameObject* core = world.CreateGameObject("Core");
    core->AddComponent<CoreDefProvider>()->coreDef = engine::Assets::Get<CoreDef>("defs/CoreDef");
    engine::GameObject* services = world.CreateGameObject("Services", &core->transform());
    services->AddComponent<AIManager>()->CanUpdate = false;
    services->AddComponent<Pelk::Toolkit::Pooling::PoolsManager>()->poolsContainer =
        &world.CreateGameObject("Pools", &core->transform())->transform();
    engine::GameObject* level = world.CreateGameObject("Level", &core->transform());

    auto* enemyTemplate = engine::Assets::Get<engine::GameObject>("templates/enemies/Enemy");
    auto* hp = enemyTemplate->GetComponent<Damageable>();
    const std::int32_t authoredHp = hp->initHp;
    hp->initHp = 1 << 30;
    int enemies = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const engine::Vector3 at{(static_cast<float>(c) - kColumns / 2.f) * kSpacing, 0.f,
                                     (static_cast<float>(r) - kRows / 2.f) * kSpacing + 3.f};
            if (glm::length(at) < 2.5f) continue;  // room for the character
            engine::Instantiate(*enemyTemplate, &level->transform())->transform().SetPosition(at);
            ++enemies;
        }
    }
    for (int extra = 0; enemies < kRows * kColumns; ++extra, ++enemies) {
        engine::Instantiate(*enemyTemplate, &level->transform())
            ->transform()
            .SetPosition({(static_cast<float>(extra) - 10.f) * kSpacing, 0.f, -13.f});
    }
    hp->initHp = authoredHp;

    Player* player = engine::Instantiate(*engine::Assets::Get<engine::GameObject>("templates/players/Hero"),
                                         &level->transform())
                         ->GetComponent<Player>();
    player->Setup(engine::Assets::Get<WeaponDef>("defs/weapons/Pistol"), {}, nullptr);
    CoreController* controller =
        world.CreateGameObject("Controller", &core->transform())->AddComponent<CoreController>();
    GameStateType playing;
    playing.getInputsListenerFunc = [player]() -> IInputsListener* { return player; };
    controller->GameStateMachine.SetState(&playing);
    world.CreateGameObject("Input", &core->transform())->AddComponent<InputController>()->core = controller;
    engine::ScriptedInput finger([](std::int64_t frame, engine::ScriptedInput& i) {
        if (frame == 0) i.PointerDown({360.f, 400.f});
        if (frame == 1) i.PointerMove({361.f, 401.f});  // inside the dead zone: the character stands
    });
    world.GetSystem<engine::InputSystem>().SetDriver(&finger);
    world.AddSystem(&physics.end);
    player->Go();

    for (int i = 0; i < 180; ++i) world.Tick(kFrame);  // pools and lists grow to their steady size

    const auto shotsSoFar = [player] {
        std::int64_t n = 0;
        for (const auto& h : player->weaponMultiHandler->weaponHandlers) n += h->weapon->ShotsFiredLastFrame;
        return n;
    };
    const std::int64_t shotsBefore = shotsSoFar();
    const std::uint64_t allocationsBefore = bench::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        physics.total = Clock::duration::zero();
        const Clock::time_point start = Clock::now();
        world.Tick(kFrame);
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start - physics.total).count());
        ++frames;
    }
    const std::uint64_t allocations = bench::Allocations() - allocationsBefore;
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["shots"] = static_cast<double>(shotsSoFar() - shotsBefore);
    world.RemoveSystem(&physics.start);
    world.RemoveSystem(&physics.end);
}
// 600 frames: 10 simulated seconds per repetition.
BENCHMARK(BM_CharacterFiringIntoACrowd)
    ->Iterations(600)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

}  // namespace
