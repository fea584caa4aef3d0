#pragma once
// A world with a level node and a container for parked copies, detached templates as the asset database
// holds them, and a journal that Recorder and Probe components write to.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PooledObjectListener.h"
#include "toolkit/pooling/PoolsManager.h"

namespace pools_test {

using Pelk::Toolkit::Pooling::PooledObject;
using Pelk::Toolkit::Pooling::PoolsManager;
using testing_support::Journal;

/// Notes pool notifications as "<object>:<hook>".
class Probe final : public engine::Behaviour, public Pelk::Toolkit::PooledObjectListener {
public:
    using Bases = engine::BasesOf<Probe, engine::Behaviour, Pelk::Toolkit::PooledObjectListener>;

    void OnRelease() override { Note("OnRelease"); }
    void OnReset() override { Note("OnReset"); }

private:
    void Note(const char* hook) {
        if (testing_support::Recorder::journal)
            testing_support::Recorder::journal->push_back(GetName() + ":" + hook);
    }
};

inline const engine::Quaternion kZeroRotation(0.f, 0.f, 0.f, 0.f);

// Public, so that the case tables' set-up functions can reach it.
class PoolsFixture : public ::testing::Test {
public:
    static std::unique_ptr<engine::GameObject> MakeTemplate(const char* name, bool pooled = true) {
        auto root = std::make_unique<engine::GameObject>(name);
        if (pooled) root->AddComponent<PooledObject>();
        return root;
    }

    /// A manager whose settings are in place before it wakes, as when a scene is loaded.
    PoolsManager* MakeManager(std::vector<PoolsManager::PreloadTemplate> preload = {},
                              engine::Transform* parkedUnder = nullptr) {
        engine::GameObject* go = world.CreateGameObject("Pools");
        go->SetActive(false);
        auto* manager = go->AddComponent<PoolsManager>();
        manager->poolsContainer = parkedUnder ? parkedUnder : &container->transform();
        manager->preloadTemplates = std::move(preload);
        go->SetActive(true);
        return manager;
    }

    static PoolsManager::PreloadTemplate Preload(engine::GameObject& templ, int count) {
        return {templ.GetComponent<PooledObject>(), count};
    }

    /// A copy of `templ` under the level node, the way spawners ask for one.
    PooledObject* Get(engine::GameObject& templ, bool startActive = true) {
        return PoolsManager::InstantiateTemplate(templ.GetComponent<PooledObject>(), &level->transform(),
                                                 engine::Vec3::zero, kZeroRotation, startActive);
    }

    static const PoolsManager::Pool& PoolOf(const PoolsManager& manager, const engine::GameObject& templ) {
        return manager.Pools().at(templ.GetInstanceID());
    }

    int Warnings() const { return log.Count(engine::LogLevel::Warning); }

    testing_support::LogCapture log;
    Journal journal;
    testing_support::JournalScope journalScope{journal};
    engine::World world;
    engine::GameObject* container = world.CreateGameObject("Container");
    engine::GameObject* level = world.CreateGameObject("Level");
    std::unique_ptr<engine::GameObject> bullet = MakeTemplate("Bullet");
};

}  // namespace pools_test
