#pragma once
// One launch of the game inside the test process, put together as the game's main() does it for a
// headless run: the data folder on the disk, stored settings, the local SDK stand-ins writing their event
// files there, the shipped content, the game scene and the menu stand-in. Types must be registered first
// (RegisterTypes). The scene's application controller prepares the saved player's level at the first
// frame.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/MenuStandIn.h"
#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "platform/DiskFileSystem.h"
#include "sdk/LocalGameAnalytics.h"
#include "sdk/LocalPublisherServices.h"
#include "toolkit/ToolkitTypes.h"

namespace app_test {

inline void RegisterTypes() {
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
}

/// An empty folder under the system's temporary folder, of this process alone (test runs of several
/// builds or checkouts may share the machine).
inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameLaunch {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit GameLaunch(const std::filesystem::path& dataDir)
        : dir_(dataDir.string()), publisher_(fs_, dir_), analytics_(fs_, dir_) {
        engine::Application::SetFileSystem(&fs_);
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::Open(fs_, dir_);
        engine::Services::SetPublisher(&publisher_);
        engine::Services::SetAnalytics(&analytics_);
        EXPECT_TRUE(engine::ContentLoader::LoadAll(fs_, CONTENT_DIR).ok());
        world = std::make_unique<engine::World>();
        engine::EventSystem::In(*world);
        root = engine::LoadScene(*world, "scenes/Game");
        if (!root) {
            ADD_FAILURE() << "the game scene does not load";
            return;
        }
        EXPECT_TRUE(menus->Attach(*root));
        world->AddSystem(menus.get());
        app = root->GetComponentInChildren<Tolvane::AppController>();
        core = root->GetComponentInChildren<Tolvane::CoreController>();
    }
    ~GameLaunch() {
        world->RemoveSystem(menus.get());
        world->SendApplicationQuit();
        menus.reset();
        world.reset();
        engine::Services::SetPublisher(nullptr);
        engine::Services::SetAnalytics(nullptr);
        engine::PlayerPrefs::Close();
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
        engine::Assets::Clear();
    }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) world->Tick(kFrame);
    }
    /// Ticks until a level is being played (at most 30 s of frames); false when none starts.
    bool RunUntilPlaying() {
        for (int i = 0; i < 1800; ++i) {
            if (State() == &core->GS_STARTED) return true;
            world->Tick(kFrame);
        }
        return false;
    }
    const Tolvane::GameStateType* State() const {
        return core ? core->GameStateMachine.CurrentState() : nullptr;
    }

private:
    platform::DiskFileSystem fs_;
    std::string dir_;
    sdk::LocalPublisherServices publisher_;
    sdk::LocalGameAnalytics analytics_;

public:
    std::unique_ptr<engine::World> world;
    engine::GameObject* root = nullptr;
    std::unique_ptr<app::MenuStandIn> menus = std::make_unique<app::MenuStandIn>();
    Tolvane::AppController* app = nullptr;
    Tolvane::CoreController* core = nullptr;
};

}  // namespace app_test
