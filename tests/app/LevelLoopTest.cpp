/*
 * Drives the shipped game scene headlessly through the level loop and checks which state and level
 * follow a press, a win and a loss. The fixture builds a new world for each test, attaches the
 * loop to the loaded scene and registers it as a world system. Tests then issue commands to the
 * loop or the core controller, advance time in fixed frames and compare the loop's status and
 * level with the controller's state.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/LevelLoop.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/flow/CoreController.h"
#include "platform/DiskFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The app's loop over the shipped game scene: start on a press, next level after a win, the same level
// after a loss.
class LevelLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        Pelk::Toolkit::RegisterToolkitTypes();
        Tolvane::RegisterGameTypes();
        app::RegisterDemoTypes();
        const auto dir = std::filesystem::temp_directory_path() / "arcade-level-loop-test";
        std::filesystem::create_directories(dir);
        engine::Application::SetFileSystem(&fs_);
        engine::Application::SetPersistentDataPath(dir.string());
        engine::PlayerPrefs::Open(fs_, dir.string());
        ASSERT_TRUE(engine::ContentLoader::LoadAll(fs_, CONTENT_DIR).ok());
        world_ = std::make_unique<engine::World>();
        // The scene can only load once the types are registered and the content is read; a fatal
        // failure here keeps the test body from running on a null root.
        engine::GameObject* root = engine::LoadScene(*world_, "scenes/Game");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(loop_.Attach(*root));
        core_ = root->GetComponentInChildren<Tolvane::CoreController>();
        world_->AddSystem(&loop_);
    }
    void TearDown() override {
        // The world holds a plain pointer to the loop, a fixture member, so it is taken out before
        // the world goes.
        world_->RemoveSystem(&loop_);
        world_.reset();
        engine::Assets::Clear();
    }
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) world_->Tick(kFrame);
    }
    const Tolvane::GameStateType* State() const { return core_->GameStateMachine.CurrentState(); }

    testing_support::LogCapture log_;
    platform::DiskFileSystem fs_;
    std::unique_ptr<engine::World> world_;
    app::LevelLoop loop_;
    Tolvane::CoreController* core_ = nullptr;
};

TEST_F(LevelLoopTest, WaitsForAPressThenPlays) {
    // Levels count from zero here but from one in the status text, so index 2 reads "Level 3".
    loop_.Warmup(2);
    Run(0.5f);
    EXPECT_EQ(State(), &core_->GS_WARMUP);
    EXPECT_EQ(loop_.Status(), "Level 3 - click to play");
    loop_.Press();
    Run(0.1f);
    EXPECT_EQ(State(), &core_->GS_STARTED);
    EXPECT_TRUE(loop_.Status().empty());
}

TEST_F(LevelLoopTest, AWinLeadsToTheNextLevelAndALossToTheSameOne) {
    loop_.autoStart = true;
    loop_.Warmup(0);
    core_->Win();
    Run(0.5f);
    EXPECT_EQ(loop_.Status(), "Level cleared!");
    EXPECT_EQ(loop_.level(), 0);
    // Together with the 0.5 s already run, this passes the end pause.
    Run(app::LevelLoop::kEndPause);
    EXPECT_EQ(loop_.level(), 1);
    EXPECT_EQ(core_->CurrentLevelIdx(), 1);
    EXPECT_EQ(State(), &core_->GS_STARTED) << "scripted runs start at once";
    core_->GameOver();
    Run(app::LevelLoop::kEndPause + 0.5f);
    EXPECT_EQ(loop_.level(), 1);
    EXPECT_EQ(State(), &core_->GS_STARTED);
}

}  // namespace
