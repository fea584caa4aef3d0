// Game benchmarks through the real game path (content, pools, registry, physics):
// - the warm-up of a level whose section holds 300 enemies and 20 weapon-box spawners, with the pools
//   warm. Enemies are not pooled (a kill destroys them), so each warm-up copies all 300;
// - killing a crowd of 8,000 enemies in one frame: every enemy takes a lethal hit (kill bookkeeping,
//   score, loot), then the frame that destroys them runs. That frame also moves and steps the crowd once,
//   so the counter plain_frame_ms gives a frame of the same crowd without kills, timed just before;
// - frames of a level of 10,000 enemies chasing the character (registry update, transform writes, the
//   physics sync and step of their kinematic bodies).
#include <benchmark/benchmark.h>

#include <chrono>

#include <fmt/format.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/GameTypes.h"
#include "game/core/MetaDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/flow/CoreController.h"
#include "game/progression/PlayerSkinDef.h"
#include "toolkit/ToolkitTypes.h"

namespace {

// Writes a small game project as JSON into a memory file system, loads it, and times level
// building, mass kills and plain frames on it. A benchmark calls LoadContent, opens an
// engine::World, gets the CoreController from StartScene and builds the level with Warmup; the two
// crowd benchmarks then call Go before they tick. Loaded assets sit in the global engine::Assets
// store, which outlives the world, so each benchmark closes the world's scope first and clears the
// store last. The framework calls a benchmark function again for each repetition, so this set-up
// is repeated too.
constexpr int kWarmupEnemies = 300;
constexpr int kCrowd = 8000;
constexpr int kBigCrowd = 10000;
// Sets both the number of weapon defs and the number of spawner spots. The Core def below has
// weaponBoxMaxSpawnInLevel as a literal 20, so change the two together.
constexpr int kBoxSpawners = 20;

// Fills the file map path by path. References inside the JSON drop the "content/" prefix and the
// ".json" ending, so "templates/Tile" means content/templates/Tile.json. Only the enemy count
// varies between benchmarks; it ends up in the Arena template's AiSpawner.
void WriteContent(engine::MemoryFileSystem& fs, int enemies) {
    auto& f = fs.files;
    // The Enemy and Box templates name their layers, so both names need an entry here.
    f["content/project.json"] = R"({"layers": {"Enemy": 9, "Pickup": 11}})";
    f["content/templates/Enemy.json"] = R"({"name": "Enemy", "layer": "Enemy", "components": [
        {"$type": "AI", "maxSpeed": 2.5, "damageable": "#"}, {"$type": "Damageable", "ai": "#", "initHp": 3},
        {"$type": "SphereCollider", "radius": 0.5}, {"$type": "Rigidbody", "isKinematic": true}]})";
    f["content/templates/Box.json"] = R"({"name": "Box", "layer": "Pickup", "components": [
        {"$type": "WeaponBox", "flavourHolder": "#Flavour"}, {"$type": "PooledObject"},
        {"$type": "SphereCollider", "radius": 0.8, "isTrigger": true}], "children": [{"name": "Flavour"}]})";
    f["content/templates/Tile.json"] =
        R"({"name": "Tile", "components": [{"$type": "GroundTemplate"}, {"$type": "PooledObject"}]})";
    f["content/templates/Finish.json"] = R"({"name": "Finish", "components": [{"$type": "WinZone"}]})";
    f["content/templates/Locked.json"] = R"({"name": "Locked", "components": [{"$type": "WinZoneLocked"}]})";
    f["content/templates/Hero.json"] = R"({"name": "Hero", "components": [
        {"$type": "Player", "weaponMultiHandler": "#", "specialAttackController": "#", "winHandler": "#",
         "deathHandler": "#", "buffsHandler": "#", "pickupCatcher": "#"},
        {"$type": "WeaponMultiHandler", "aimHelper": "#"}, {"$type": "AimHelper"}, {"$type": "SpecialAttackHandler"},
        {"$type": "WinHandler"}, {"$type": "DeathHandler"}, {"$type": "BuffsHandler"}, {"$type": "PickupCatcher"},
        {"$type": "CapsuleCollider", "radius": 0.4, "height": 1.8}, {"$type": "Rigidbody"}]})";
    f["content/defs/Hero.json"] = R"({"$type": "PlayerSkinDef", "template": "templates/Hero"})";
    std::string weapons;
    for (int i = 0; i < kBoxSpawners; ++i) {
        f[fmt::format("content/defs/W{}.json", i)] = R"({"$type": "WeaponDef", "spawnAmmunitions": 30})";
        // The separator goes before every entry except the first, giving "defs/W0", "defs/W1" and
        // so on, without a trailing comma that would break the JSON array.
        weapons += fmt::format("{}\"defs/W{}\"", i ? ", " : "", i);
    }
    f["content/defs/Meta.json"] =
        fmt::format(R"({{"$type": "MetaDef", "playerSkins": ["defs/Hero"], "weapons": [{}]}})", weapons);
    std::string spots;
    for (int i = 0; i < kBoxSpawners; ++i) {
        // Each spot begins with its own comma because the list is pasted straight after the
        // Enemies child. With 20 spots, x runs from -10 to 9. Doubled braces are fmt escapes for
        // single ones; strings that do not pass through fmt::format use single braces.
        spots += fmt::format(
            R"(, {{"name": "Spot{}", "position": [{}, 0, -8], "components": [{{"$type": "WeaponBoxSpawner"}}]}})",
            i, i - kBoxSpawners / 2);
    }
    // The two open placeholders take the enemy count and the spot list, in that order. An empty
    // spot list would still leave valid JSON, since the commas come with the spots.
    f["content/templates/Arena.json"] =
        fmt::format(R"({{"name": "Arena", "components": [{{"$type": "Section", "difficulty": 1}}],
        "children": [
          {{"name": "Ground", "components": [{{"$type": "GroundGenerator", "tilesX": 10, "tilesZ": 16, "startPos": [0, 0, -12]}}],
           "children": [{{"template": "templates/Locked", "position": [0, 0, 14]}}]}},
          {{"name": "Enemies", "components": [{{"$type": "AiSpawner", "count": {}, "columns": 100, "spacing": 1.2}}]}}{}]}})",
                    enemies, spots);
    f["content/defs/Core.json"] = R"({"$type": "CoreDef", "aiTemplate": "templates/Enemy",
        "weaponBoxTemplate": "templates/Box", "weaponBoxMaxSpawnInLevel": 20, "chanceToSpawnWeaponBox": 1,
        "ground": {"tilesSize": 2, "tileTemplate": "templates/Tile", "finishTemplate": "templates/Finish"},
        "levels": [{"levelCount": 1, "sectionCount": 1, "randomDiffPool": [{"element": 1, "weight": 1}]}],
        "sections": ["templates/Arena"]})";
    f["content/defs/Features.json"] =
        R"({"$type": "ABFeaturesDef", "features": [{"id": "Weapons", "defaultOn": true}]})";
    // The preload counts sit a little above what the Arena asks for: 170 tiles against a 10 by 16
    // ground (160), and 24 boxes against 20 spawners. Enlarging the ground or adding spawners
    // calls for new counts here.
    f["content/scenes/Bench.json"] = R"({"objects": [{"name": "Core",
        "components": [{"$type": "CoreDefProvider", "coreDef": "defs/Core"}],
        "children": [
          {"name": "Services", "components": [
            {"$type": "PoolsManager", "poolsContainer": "#Core/Pools", "preloadTemplates": [
              {"template": "templates/Tile", "preloadCount": 170},
              {"template": "templates/Box", "preloadCount": 24}]},
            {"$type": "AIManager"}, {"$type": "TamsilABCohortProvider"},
            {"$type": "ABFeaturesController", "cohortProvider": "#Core/Services", "def": "defs/Features"}]},
          {"name": "Pools"}, {"name": "Level"}, {"name": "Pickups", "components": [{"$type": "PickupsController"}]},
          {"name": "Controller", "components": [{"$type": "CoreController", "def": "defs/Core",
            "pickupController": "#Core/Pickups", "dynamicCont": "#Core/Level"}]}]}]})";
}

// Registers the engine, toolkit and game types before loading, because the JSON names its
// components and defs by "$type". On failure it marks the run as skipped and returns false, and
// the caller must return without entering its timing loop.
bool LoadContent(benchmark::State& state, int enemies) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    // Lives only until this function returns; StartScene later looks up the defs through
    // engine::Assets.
    engine::MemoryFileSystem fs;
    WriteContent(fs, enemies);
    if (!engine::ContentLoader::LoadAll(fs, "content").ok()) {
        state.SkipWithError("bench content does not load");
        return false;
    }
    return true;
}

// Needs a successful LoadContent, since it reads the scene and defs/Meta from the loaded content.
// The skin and weapons are handed over here, before any Warmup. The returned pointer belongs to
// the scene's objects, so it must not be used after the world is gone.
Tolvane::CoreController* StartScene(engine::World& world) {
    engine::GameObject* scene = engine::LoadScene(world, "scenes/Bench");
    auto* core = scene->GetComponentInChildren<Tolvane::CoreController>();
    const auto* meta = engine::Assets::Get<Tolvane::MetaDef>("defs/Meta");
    core->SetPlayerSkin(meta->playerSkins.front().get());
    core->SetUnlockedWeaponsDef(nullptr, meta->weapons, nullptr);
    return core;
}

// Times Warmup alone. Each call replaces the level built by the one before, so the untimed tick in
// between is part of the cycle: it clears the old objects before the next build.
void BM_WarmupWarmPools(benchmark::State& state) {
    if (!LoadContent(state, kWarmupEnemies)) return;
    {
        engine::World world;
        Tolvane::CoreController* core = StartScene(world);
        core->Warmup(0, nullptr);  // first build: pools grow to what the level needs
        world.Tick(1.f / 60.f);
        std::size_t boxes = 0;
        for (auto _ : state) {
            core->Warmup(0, nullptr);
            state.PauseTiming();
            // Read while the clock is stopped and before the tick, so the counter describes the
            // level just built.
            boxes = core->GetWeaponBoxes().size();
            world.Tick(1.f / 60.f);  // the previous level's objects go at the end of the frame
            state.ResumeTiming();
        }
        state.counters["enemies"] = static_cast<double>(core->AiToKillLevel());
        state.counters["weapon_boxes"] = static_cast<double>(boxes);
    }
    // Runs after the inner scope has destroyed the world, so no scene object is left when the
    // assets go.
    engine::Assets::Clear();
}
BENCHMARK(BM_WarmupWarmPools)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every iteration needs a fresh crowd, because the previous one is dead. Building it, the first
// frame after Go and the plain comparison frame all happen with the benchmark's clock stopped;
// only the hits and the frame after them are timed.
void BM_KillCrowd(benchmark::State& state) {
    if (!LoadContent(state, kCrowd)) return;
    {
        engine::World world;
        Tolvane::CoreController* core = StartScene(world);
        std::vector<engine::Ref<Tolvane::Damageable>> crowd;
        double plainFrames = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            core->Warmup(0, nullptr);
            core->Go();
            world.Tick(1.f / 60.f);
            // The framework's timer is paused here, so the plain frame is measured with a separate
            // clock.
            const auto start = std::chrono::steady_clock::now();
            world.Tick(1.f / 60.f);
            plainFrames +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Targets are gathered before timing starts, so the timed loop walks this vector and
            // not the manager's own list while enemies die. Clearing keeps the capacity for the
            // next iteration.
            crowd.clear();
            for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
                if (ai && ai->damageable) crowd.emplace_back(ai->damageable.get());
            }
            state.ResumeTiming();
            for (const auto& d : crowd) {
                // Damage equal to the current hit points kills with one call, whatever initHp
                // says. A ref that has become empty is skipped.
                if (d) d->TakeDamages(d->CurrentHp(), nullptr, false);
            }
            world.Tick(1.f / 60.f);
        }
        state.counters["killed"] = static_cast<double>(core->AiKilledLevel());
        // Mean over the iterations, one plain frame having been added in each.
        state.counters["plain_frame_ms"] = plainFrames / static_cast<double>(state.iterations());
    }
    engine::Assets::Clear();
}
// Builds the level once and keeps ticking it, so the iterations are successive frames of one
// chase. Ten untimed frames come first, to keep the start of the level out of the result.
void BM_CrowdFrame(benchmark::State& state) {
    if (!LoadContent(state, kBigCrowd)) return;
    {
        engine::World world;
        Tolvane::CoreController* core = StartScene(world);
        core->Warmup(0, nullptr);
        core->Go();
        for (int i = 0; i < 10; ++i) world.Tick(1.f / 60.f);
        for (auto _ : state) world.Tick(1.f / 60.f);
        state.counters["enemies"] = static_cast<double>(core->AiToKillLevel());
    }
    engine::Assets::Clear();
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A fixed count of 3 stops the framework from raising the iterations to fill its minimum time,
// which would be slow with 8,000 enemies rebuilt untimed in each one.
BENCHMARK(BM_KillCrowd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// Defines main, as the other benchmark files do, so each of them has to be linked into its own
// executable.
BENCHMARK_MAIN();
