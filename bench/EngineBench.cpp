// Engine benchmarks: behaviour dispatch, Instantiate, heap allocations per frame in steady state, a level
// of plain objects under one container built, ticked and destroyed in one frame, and timed effects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace {

class Mover : public engine::Behaviour {
public:
    float x = 0.f;
    void Update() override { x += 1.f; }
    void LateUpdate() override { x *= 0.5f; }
};

class Follower : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float y = 0.f;
    template <class V>
    void Fields(V& v) {
        v("target", target);
    }
    void Update() override { y += 2.f; }
    void LateUpdate() override { y -= 1.f; }
};

void Populate(engine::World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = world.CreateGameObject("Obj");
        go->AddComponent<Mover>();
        go->AddComponent<Follower>()->target = go;
    }
}

// One frame: Update and LateUpdate on 10,000 objects with two behaviours each.
void BM_UpdateDispatch(benchmark::State& state) {
    engine::World world;
    Populate(world, static_cast<int>(state.range(0)));
    world.Tick(1.f / 60.f);  // Start runs once
    for (auto _ : state) world.Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UpdateDispatch)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Heap allocations per frame once everything has started.
void BM_AllocationsPerFrame(benchmark::State& state) {
    engine::World world;
    Populate(world, 10000);
    for (int i = 0; i < 10; ++i) world.Tick(1.f / 60.f);
    std::uint64_t frames = 0;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.Tick(1.f / 60.f);
        ++frames;
    }
    const std::uint64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

// Instantiate of a 20-object template (a root with 19 children, each with a behaviour referring to its
// neighbour inside the tree).
void BM_Instantiate20(benchmark::State& state) {
    engine::World world;
    engine::GameObject templ("Template");
    engine::GameObject* previous = &templ;
    templ.AddComponent<Follower>();
    for (int i = 0; i < 19; ++i) {
        engine::GameObject* child = templ.AddChild(std::make_unique<engine::GameObject>("Part"));
        child->AddComponent<Follower>()->target = previous;
        previous = child;
    }
    engine::GameObject* holder = world.CreateGameObject("Holder");
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Instantiate(templ, &holder->transform()));
        if (++made == 256) {
            state.PauseTiming();
            world.DestroyImmediate(holder);
            holder = world.CreateGameObject("Holder");
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A level of N plain objects under one container: each carries one behaviour with an Update, so it is
// registered with the world's frame phases and start queue. Build: create them all (Awake, OnEnable).
// Tick: one frame once they have started. Mass destroy: Destroy on every object, then the frame that
// destroys them. Each should grow linearly with N.
class Plain : public engine::Behaviour {
public:
    float x = 0.f;
    void Update() override { x += 1.f; }
};

void BuildLevel(engine::World& world, engine::Transform& container, int objects) {
    for (int i = 0; i < objects; ++i) world.CreateGameObject("Obj", &container)->AddComponent<Plain>();
}

void BM_LevelBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* level = world->CreateGameObject("Level");
        state.ResumeTiming();
        BuildLevel(*world, level->transform(), n);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LevelBuild)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_LevelTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    engine::GameObject* level = world.CreateGameObject("Level");
    BuildLevel(world, level->transform(), n);
    world.Tick(1.f / 60.f);
    for (auto _ : state) world.Tick(1.f / 60.f);
    state.SetComplexityN(n);
}
BENCHMARK(BM_LevelTick)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_LevelMassDestroy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* level = world->CreateGameObject("Level");
        BuildLevel(*world, level->transform(), n);
        world->Tick(1.f / 60.f);
        state.ResumeTiming();
        for (std::size_t i = 0; i < level->childCount(); ++i) world->Destroy(level->GetChild(i));
        world->Tick(1.f / 60.f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LevelMassDestroy)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// N timed effects under one container: each runs a routine every frame and is destroyed after its own delay
// (spread over one second), which stops its routine. One iteration runs the 61 frames that see them all go.
class Effect : public engine::Behaviour {
public:
    int frames = 0;
    engine::Routine Pulse() {
        for (;;) {
            co_await engine::NextFrame{};
            ++frames;
        }
    }
    void Start() override { StartCoroutine(Pulse()); }
};

void BM_TimedEffects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* level = world->CreateGameObject("Effects");
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = world->CreateGameObject("Effect", &level->transform());
            go->AddComponent<Effect>();
            world->Destroy(go, static_cast<float>((i * 7919) % n + 1) / static_cast<float>(n));
        }
        world->Tick(1.f / 60.f);
        state.ResumeTiming();
        for (int frame = 0; frame < 61; ++frame) world->Tick(1.f / 60.f);
        state.PauseTiming();
        if (level->childCount() != 0) state.SkipWithError("effects left");
        world.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TimedEffects)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
