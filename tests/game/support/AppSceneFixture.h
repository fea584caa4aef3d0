#pragma once
// The core-game scene with the application around it: a saved record in a memory data folder, stored
// settings, the local SDK stand-ins recording their events there, an item catalogue, and the application
// controller with the analytics reporter on one object, awake but not started: the first Tick() runs the
// application's quit-to-menu step, so a test can shape the saved record before it.
//
// The catalogue: skins "Hero" and "Hero2" (the second for 50 coins), the pet "Dog", the special attack
// "Wave", weapons "Base", "W1", "W2", "W3" unlocking at levels 0, 1, 2 and 5, and buffs "Speed" and "Rage"
// unlocking at levels 1 and 3. The flags "Weapons" and "Buffs" are on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/MetaDef.h"
#include "game/flow/AnalyticsController.h"
#include "game/flow/AppController.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/SavedDataController.h"
#include "sdk/LocalGameAnalytics.h"
#include "sdk/LocalPublisherServices.h"
#include "tests/game/support/CoreSceneFixture.h"
#include "toolkit/vibration/VibrationManager.h"

namespace core_test {

class AppScene : public CoreScene {
public:
    AppScene() : gameAnalytics(fs, "data"), publisher(fs, "data") {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
        engine::PlayerPrefs::Open(fs, "data");
        engine::Services::SetAnalytics(&gameAnalytics);
        engine::Services::SetPublisher(&publisher);
        flags->Set({ABFeatures::FEAT_WEAPONS, ABFeatures::FEAT_BUFFS});

        skin.name = "Hero";
        skin2.name = "Hero2";
        skin2.purchaseCost = 50;
        skin2.template_ = skin.template_;
        petDef.name = "Dog";
        attack.name = "Wave";
        buff.name = "Speed";
        buff.unlockAfterLevel = 1;
        buff2.name = "Rage";
        buff2.unlockAfterLevel = 3;
        baseWeapon.unlockAfterLevel = 0;
        w1.unlockAfterLevel = 1;
        w2.unlockAfterLevel = 2;
        w3.unlockAfterLevel = 5;
        // A slot holds at most its weapon's cap; 0 would empty every slot the tests fill.
        for (WeaponDef* w : {&w1, &w2, &w3}) w->maxAmmunitions = 20;
        meta.playerSkins = {&skin, &skin2};
        meta.pets = {&petDef};
        meta.weapons = {&baseWeapon, &w1, &w2, &w3};
        meta.specialAttacks = {&attack};
        meta.buffs = {&buff, &buff2};

        engine::GameObject* go = world.CreateGameObject("App", &root->transform());
        go->SetActive(false);
        saved = go->AddComponent<SavedDataController>();
        saved->dataPath = "SavedData.json";
        app = go->AddComponent<AppController>();
        app->coreGame = controller;
        app->savedDataController = saved;
        app->metaDef = &meta;
        go->AddComponent<AnalyticsController>()->app = app;
        go->SetActive(true);
    }
    ~AppScene() override {
        engine::PlayerPrefs::Close();
        engine::Services::SetAnalytics(nullptr);
        engine::Services::SetPublisher(nullptr);
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
        Pelk::Toolkit::Vibration::VibrationManager::LogEnabled = true;
    }

    SavedData& Record() { return saved->SavedData(); }
    /// The record as the next launch reads it from the file.
    SavedData Reloaded() {
        auto* next = world.CreateGameObject("NextLaunch")->AddComponent<SavedDataController>();
        next->dataPath = saved->dataPath;
        SavedData data = next->SavedData();
        engine::Destroy(next->gameObject());
        return data;
    }
    static std::int64_t Count(const SavedData& data, const SavedDataTUType& key) {
        return data.inventory.GetCount(key);
    }
    /// The saved entry of `id` in a kind's collection, or null.
    template <class TData>
    static const TData* Entry(const CustomizablesDataBase<TData>& collection, const std::string& id) {
        for (const TData& entry : collection.customizablesList) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }

    /// Starts the prepared level and lets a frame pass.
    void Play() {
        app->Go();
        Tick();
    }
    /// Kills `count` enemies of the current section: the score rises by as much.
    void Kill(int count) {
        for (AI* ai : Enemies()) {
            if (count-- <= 0) break;
            ai->damageable->TakeDamages(100, nullptr, false);
        }
        Tick();
    }

    engine::MemoryFileSystem fs;
    sdk::LocalGameAnalytics gameAnalytics;
    sdk::LocalPublisherServices publisher;
    PlayerSkinDef skin2;
    BuffDef buff2;
    MetaDef meta;
    SavedDataController* saved = nullptr;
    AppController* app = nullptr;
};

}  // namespace core_test
