// Animators and UI run every frame on many objects: their cost per frame and their heap allocations
// once warm (which must be zero).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/JsonUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace {

// An enemy-like controller: idle and run blended on a speed parameter, a hit flash on a trigger, a
// looping bob on a second layer.
const char* kController =
    R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "Hit", "type": "Trigger"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "loop": true, "tracks": [{"target": "Body", "property": "LocalScale",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 1.05, 1]}, {"time": 1, "value": [1, 1, 1]}]}],
       "transitions": [{"destinationState": "Run", "duration": 0.1,
                        "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]}]},
      {"name": "Run", "loop": true, "length": 0.5, "tracks": [{"target": "Body", "property": "LocalRotation",
         "keys": [{"time": 0, "value": [0, 0, -8]}, {"time": 0.25, "value": [0, 0, 8]}, {"time": 0.5, "value": [0, 0, -8]}]}],
       "transitions": [{"destinationState": "Idle", "duration": 0.1,
                        "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]}]}],
     "anyStateTransitions": [{"destinationState": "Idle", "canTransitionToSelf": false,
                              "conditions": [{"parameter": "Hit", "mode": "If"}]}]},
    {"name": "Bob", "defaultWeight": 0.5, "states": [{"name": "Bob", "loop": true, "tracks": [{"target": "Body",
       "property": "LocalPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0.2, 0]}]}]}]}]})";

// Sets the parameters every frame, by hash, as game code does.
class Driver : public engine::Behaviour {
public:
    // Not owned. Update uses it without a null check, so it has to be set before the first tick,
    // as BM_AnimatorFrame does.
    engine::Animator* animator = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        // Integer division flips the speed every 30 updates: frames 1 to 29 send 1, 30 to 59 send
        // 0, 60 to 89 send 1. The two values lie on either side of the 0.5 threshold in
        // kController, so the Idle and Run conditions are met in turn.
        animator->SetFloat(kMoveSpeed, (frame / 30) % 2 == 0 ? 1.f : 0.f);
        // First true at frame 90, where 90 / 30 = 3 is odd and the speed is 0; at frame 180 the
        // quotient is 6 and the speed is 1, so hits come in both phases.
        if (frame % 90 == 0) animator->SetTrigger(kHit);
    }
    // The strings have to match the parameter names in kController. They are hashed at compile
    // time, so Update does no string work.
    static constexpr std::int32_t kMoveSpeed = engine::Animator::StringToHash("MoveSpeed");
    static constexpr std::int32_t kHit = engine::Animator::StringToHash("Hit");
};

void BM_AnimatorFrame(benchmark::State& state) {
    // Declared before the world so that it is destroyed after it: the animators are given its
    // address.
    engine::AnimatorController controller;
    engine::JsonUtility::FromJsonOverwrite(std::string_view(kController), controller);
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = world.CreateGameObject("Enemy");
        // The tracks in kController name Body as their target, so each enemy gets a child of that
        // name.
        world.CreateGameObject("Body", &go->transform());
        auto* animator = go->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &controller;
        go->AddComponent<Driver>()->animator = animator;
    }
    // Two seconds of warm-up before the count starts. The drivers reach frame 120, which takes in
    // speed changes at 30, 60, 90 and 120 and one Hit at 90, so first-time allocations on those
    // paths stay out of the result.
    for (int i = 0; i < 120; ++i) world.Tick(1.f / 60.f);
    std::uint64_t frames = 0;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.Tick(1.f / 60.f);
        ++frames;
    }
    // The right side of the assignment is evaluated first, so the map entry made for the counter
    // is not counted.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A screen of 20 panels, each with a background, an icon, a label and a gauge under a canvas group.
void BuildScreen(engine::World& world) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    for (int p = 0; p < 20; ++p) {
        engine::GameObject* panel = world.CreateGameObject("Panel", &canvas->transform());
        auto* rt = panel->AddComponent<engine::RectTransform>();
        // Each panel takes a twentieth of the anchor range, counted down from 1: p = 0 spans 0.95
        // to 1, p = 19 spans 0 to 0.05.
        rt->SetAnchorMin({0.f, 1.f - 0.05f * static_cast<float>(p + 1)});
        rt->SetAnchorMax({1.f, 1.f - 0.05f * static_cast<float>(p)});
        rt->SetSizeDelta({-40.f, -8.f});
        panel->AddComponent<engine::Image>();
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0.9f;
        for (int c = 0; c < 3; ++c) {
            engine::GameObject* child = world.CreateGameObject("Part", &panel->transform());
            auto* crt = child->AddComponent<engine::RectTransform>();
            // The three parts span 0 to 0.25, 0.3 to 0.55 and 0.6 to 0.85 of the panel's anchor
            // range.
            crt->SetAnchorMin({0.3f * static_cast<float>(c), 0.f});
            crt->SetAnchorMax({0.3f * static_cast<float>(c) + 0.25f, 1.f});
            crt->SetSizeDelta({0.f, -10.f});
            // The middle part is the label, the outer two are half-filled images. With the
            // background that makes 4 graphics a panel, 80 on the screen.
            if (c == 1) {
                child->AddComponent<engine::Text>()->text = "Score 12345";
            } else {
                auto* image = child->AddComponent<engine::Image>();
                image->type = engine::ImageType::Filled;
                image->fillAmount = 0.5f;
            }
        }
    }
}

void BM_UIFrame(benchmark::State& state) {
    engine::World world;
    BuildScreen(world);
    engine::UIDrawList list;
    std::vector<engine::UIRaycastResult> hits;
    auto& ui = world.GetSystem<engine::UISystem>();
    // One untimed pass lets the list and the hit vector grow before the count starts. The loop
    // passes the same two objects again and never ticks the world, so it times gathering and
    // raycasting alone.
    engine::GatherUIDrawList(world, {720.f, 1280.f}, list);
    ui.RaycastAll({360.f, 640.f}, hits);
    std::uint64_t frames = 0;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        engine::GatherUIDrawList(world, {720.f, 1280.f}, list);
        ui.RaycastAll({360.f, 640.f}, hits);
        benchmark::DoNotOptimize(list.items.data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
