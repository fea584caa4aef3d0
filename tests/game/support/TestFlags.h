#pragma once
// Feature flags for game tests: an ABFeaturesController on its own object in the given world, with a
// player in a fixed cohort. Set() switches on exactly the flags it is given (every other id is off) and
// clears the controller's cache, so the game reads the new values at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/IABCohortProvider.h"

namespace game_test {

/// Every player is in the cohort "Test".
class FixedCohortProvider final : public Pelk::Toolkit::ABTests::IABCohortProvider {
public:
    std::optional<std::string> GetPlayerCohort() override { return std::string("Test"); }
    std::vector<std::string> GetAvailableCohorts() override { return {"Test"}; }
};

class TestFlags {
public:
    explicit TestFlags(engine::World& world, engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject("Flags", parent);
        go->SetActive(false);
        auto* provider = go->AddComponent<FixedCohortProvider>();
        controller = go->AddComponent<Pelk::Toolkit::ABTests::ABFeaturesController>();
        controller->cohortProvider = provider;
        controller->def = &def;
        go->SetActive(true);
    }

    void Set(const std::vector<std::string_view>& on) {
        def.features.clear();
        for (std::string_view id : on) def.features.push_back({std::string(id), true, {}});
        controller->ClearCache();
    }

    Pelk::Toolkit::ABTests::ABFeaturesDef def;
    Pelk::Toolkit::ABTests::ABFeaturesController* controller = nullptr;
};

}  // namespace game_test
