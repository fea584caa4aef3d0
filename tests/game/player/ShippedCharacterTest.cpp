// The shipped character and base weapon in a scene built around them: a scripted finger walks the
// character up a corridor between still enemies, and its pistols clear them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/GameTypes.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/flow/CoreController.h"
#include "game/player/CamController.h"
#include "game/player/DeathHandler.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/player/Projectile.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/PickupsController.h"
#include "game/progression/WeaponDef.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/pooling/PoolsManager.h"

namespace {

using namespace Tolvane;

// Loads the game content once for the whole suite. The log member is built anew for each test, so
// what a test logs stays apart from the messages of the loading.
class ShippedCharacterTest : public ::testing::Test {
protected:
    // Types are registered before LoadAll runs, and the files are first copied into an in-memory
    // file system, so the loader reads from there and not from disk.
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        Pelk::Toolkit::RegisterToolkitTypes();
        RegisterGameTypes();
        engine::MemoryFileSystem fs;
        const std::filesystem::path root(CONTENT_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            // The demo scene's types belong to the app.
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with("Demo")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The key is the path relative to CONTENT_DIR behind "content/", with forward slashes
            // on any platform. A file defs/CoreDef.x under the root becomes
            // content/defs/CoreDef.x, which matches the "content" folder handed to LoadAll.
            fs.files["content/" + std::filesystem::relative(entry.path(), root).generic_string()] =
                text.str();
        }
        // Captures what the loader logs, so that a failed load can print those lines next to the
        // report's summary. The fixture's own log cannot serve here, as no fixture object exists
        // in a static method.
        testing_support::LogCapture quiet;
        const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, "content");
        std::string lines;
        for (const auto& l : quiet.lines) lines += l.message + "\n";
        ASSERT_TRUE(report.ok()) << report.Summary() << "\n" << lines;
    }
    // The loaded assets are held statically and outlive the single tests, so they are dropped
    // once, after the last one.
    static void TearDownTestSuite() { engine::Assets::Clear(); }

    testing_support::LogCapture log;
};

// Plays a short level from spawn to the last kill. Counters fed by the enemies' events are
// compared with the shots collected from the weapons, so the whole chain from finger to damage is
// covered.
TEST_F(ShippedCharacterTest, AScriptedFingerWalksThePistolsThroughAFieldOfStillEnemies) {
    engine::World world;
    engine::GameObject* core = world.CreateGameObject("Core");
    core->AddComponent<CoreDefProvider>()->coreDef = engine::Assets::Get<CoreDef>("defs/CoreDef");
    engine::GameObject* services = world.CreateGameObject("Services", &core->transform());
    services->AddComponent<AIManager>();
    services->AddComponent<Pelk::Toolkit::Pooling::PoolsManager>()->poolsContainer =
        &world.CreateGameObject("Pools", &core->transform())->transform();
    engine::GameObject* level = world.CreateGameObject("Level", &core->transform());

    auto* heroTemplate = engine::Assets::Get<engine::GameObject>("templates/players/Hero");
    auto* enemyTemplate = engine::Assets::Get<engine::GameObject>("templates/enemies/Enemy");
    auto* pistol = engine::Assets::Get<WeaponDef>("defs/weapons/Pistol");
    ASSERT_TRUE(heroTemplate && enemyTemplate && pistol);
    Player* player = engine::Instantiate(*heroTemplate, &level->transform())->GetComponent<Player>();
    player->Setup(pistol, {}, nullptr);

    // Two rows of enemies 3.5 units either side of the corridor, every 3 units from z = 6 to 30.
    int alive = 0, kills = 0, hits = 0;
    // The steps of 3 are exact in float, so z = 30 is included: 9 rows with 2 enemies each make 18
    // enemies.
    for (float z = 6.f; z <= 30.f; z += 3.f) {
        for (float x : {-3.5f, 3.5f}) {
            engine::GameObject* go = engine::Instantiate(*enemyTemplate, &level->transform());
            go->transform().SetPosition({x, 0.f, z});
            auto* d = go->GetComponent<Damageable>();
            d->onHit.AddListener([&hits](engine::Transform* from, std::int32_t) {
                // Only hits whose source carries a Projectile count. The source may be null, hence
                // the check before the lookup.
                if (from && from->GetComponent<Projectile>()) ++hits;
            });
            // A hard destroy lowers alive but is no kill. If enemies were removed that way the
            // loop would still end, and the comparison of kills with enemies would then fail.
            d->onDestroy.AddListener([&kills, &alive](bool hard) {
                if (!hard) ++kills;
                --alive;
            });
            ++alive;
        }
    }
    // Taken before play starts, because alive falls with every destroyed enemy.
    const int enemies = alive;

    // Play hands the finger to the character. Every 1.5 s the finger goes down at the centre, holds a
    // small upward deflection for 0.75 s (the character walks about 2.5 units up the corridor at 3.3
    // units per second) and lifts; the pistols fire all along.
    CoreController* controller =
        world.CreateGameObject("Controller", &core->transform())->AddComponent<CoreController>();
    GameStateType playing;
    // The input controller finds its listener through the state of the core controller, so this
    // state must be set before the finger can move the character.
    playing.getInputsListenerFunc = [player]() -> IInputsListener* { return player; };
    controller->GameStateMachine.SetState(&playing);
    auto* input = world.CreateGameObject("Input", &core->transform())->AddComponent<InputController>();
    input->core = controller;
    engine::ScriptedInput finger([](std::int64_t frame, engine::ScriptedInput& i) {
        // One cycle is 90 frames, or 1.5 s at 60 frames per second. The finger goes down on frame
        // 0, moves 45 pixels up on frame 1 and lifts on frame 45, which leaves 45 frames without
        // input before the next cycle.
        const std::int64_t t = frame % 90;
        if (t == 0) i.PointerDown({360.f, 400.f});
        if (t == 1) i.PointerMove({360.f, 445.f});
        if (t == 45) i.PointerUp();
    });
    // The system gets a pointer to the local finger, which therefore has to stay alive for as long
    // as the world ticks.
    world.GetSystem<engine::InputSystem>().SetDriver(&finger);
    player->Go();

    int frames = 0;
    std::int32_t shots = 0;
    const auto weapons = player->weaponMultiHandler;
    // The bound is 1800 frames, or 30 s of game time, so a character that stops killing fails the
    // checks below and does not hang the test.
    for (; frames < 60 * 30 && alive > 0; ++frames) {
        world.Tick(1.f / 60.f);
        // The reset returns the shots counted since the last call and zeroes them. Collecting
        // after each tick therefore adds every shot to the total once.
        for (const auto& h : weapons->weaponHandlers) shots += h->weapon->ResetShotsFiredLastFrame();
    }
    EXPECT_EQ(kills, enemies) << "after " << frames << " frames";
    // With 18 enemies this means 54 hits. A projectile that still struck an enemy after its death
    // would push the count above three per kill.
    EXPECT_EQ(hits, 3 * kills) << "three pistol hits per enemy, none on the dead";
    // Shots may miss or still be in flight when the last enemy falls, so there can be more shots
    // than hits but not fewer.
    EXPECT_GE(shots, hits);
    EXPECT_FALSE(player->deathHandler->Dead());
    EXPECT_GT(player->transform()->position().z, 10.f);
    // The finger moves straight up, so the walk should stay near the middle of the corridor, well
    // away from the rows at 3.5 units.
    EXPECT_NEAR(player->transform()->position().x, 0.f, 0.5f);
    EXPECT_EQ(player->transform()->position().y, 0.f);
}

}  // namespace
