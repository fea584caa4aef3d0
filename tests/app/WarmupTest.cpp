#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/DamagesZone.h"
#include "game/level/Section.h"
#include "game/player/DeathHandler.h"
#include "game/player/Player.h"
#include "game/powers/Pet.h"
#include "game/powers/PickupsController.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

using app_test::GameLaunch;

// A prepared level waits behind the menu: until the player starts it nothing of it acts (enemies, pet,
// weapons, pickups), and it can be neither lost nor won.
class WarmupTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }
    testing_support::LogCapture log_;
};

std::vector<engine::Vector3> EnemyPositions() {
    std::vector<engine::Vector3> out;
    for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
        if (ai) out.push_back(ai->transform()->position());
    }
    return out;
}

engine::Vector3 PetPosition(const Tolvane::CoreController& core) {
    const Tolvane::Pet* pet = core.CurrentPet();
    return pet ? pet->transform()->position() : engine::Vector3(0.f);
}

// Sections with chargers, with a boss that calls in groups and with damage zones, beside a plain one.
TEST_P(WarmupTest, NothingOfTheLevelActsBeforeItStarts) {
    GameLaunch game(app_test::FreshFolder("arcade-warmup-still"));
    game.Run(0.1f);
    auto* root = engine::Assets::Get<engine::GameObject>(GetParam());
    auto* section = root ? root->GetComponent<Tolvane::Section>() : nullptr;
    ASSERT_NE(section, nullptr);
    game.core->debugForcedLevel = {section};
    game.app->Quit();
    game.Run(0.1f);
    ASSERT_EQ(game.State(), &game.core->GS_WARMUP);
    ASSERT_GT(game.core->AiToKillLevel(), 0);
    // A section's damage zone is put under the waiting crowd: it must not hurt it either.
    const Tolvane::Section* level = game.core->CurrentSection();
    if (auto* zone = level->gameObject()->GetComponentInChildren<Tolvane::DamagesZone>()) {
        zone->transform()->SetPosition(EnemyPositions().front());
    }
    const std::vector<engine::Vector3> enemies = EnemyPositions();
    const engine::Vector3 player = game.core->CurrentPlayer()->transform()->position();
    const engine::Vector3 pet = PetPosition(*game.core);

    game.Run(20.f);
    EXPECT_EQ(game.State(), &game.core->GS_WARMUP);
    EXPECT_EQ(game.core->AiKilledLevel(), 0);
    EXPECT_EQ(game.core->Score(), 0);
    EXPECT_EQ(game.core->currenciesController.CurrenciesWon(), 0);
    const std::vector<engine::Vector3> after = EnemyPositions();
    ASSERT_EQ(after.size(), enemies.size()) << "no enemy comes or goes";
    int moved = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (glm::length(after[i] - enemies[i]) > 1e-4f) ++moved;
    }
    EXPECT_EQ(moved, 0) << "of " << after.size() << " enemies";
    int hurt = 0;
    for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
        if (ai && ai->damageable->CurrentHp() < ai->damageable->InitHp()) ++hurt;
    }
    EXPECT_EQ(hurt, 0) << "enemies hurt before the start";
    EXPECT_EQ(game.core->CurrentPlayer()->transform()->position(), player);
    EXPECT_EQ(PetPosition(*game.core), pet);
}

INSTANTIATE_TEST_SUITE_P(Sections, WarmupTest,
                         ::testing::Values("templates/sections/Section_D1_A",
                                           "templates/sections/Section_D2_B",
                                           "templates/sections/Section_Boss_A",
                                           "templates/sections/Section_D2_A"),
                         [](const auto& info) { return info.param.substr(info.param.find("Section_") + 8); });

class WarmupResultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }
    testing_support::LogCapture log_;
};

// The character killed while waiting, or a win asked for behind the menu, books nothing: the analytics
// file holds no result line, and the level still waits for its start.
TEST_F(WarmupResultTest, NoResultIsBookedBeforeTheLevelStarts) {
    const auto dir = app_test::FreshFolder("arcade-warmup-result");
    GameLaunch game(dir);
    game.Run(0.2f);
    ASSERT_EQ(game.State(), &game.core->GS_WARMUP);
    game.core->CurrentPlayer()->deathHandler->DieNow();
    game.core->GameOver();
    game.core->Win();
    game.Run(3.f);
    EXPECT_EQ(game.State(), &game.core->GS_WARMUP);
    EXPECT_EQ(game.menus->Status(), "Level 1 - click to play");
    std::string reason;
    const auto events =
        engine::Application::fileSystem()->ReadFile((dir / "GameAnalytics.jsonl").string(), reason);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->find("\"fail\""), std::string::npos) << *events;
    EXPECT_EQ(events->find("\"complete\""), std::string::npos) << *events;
}

}  // namespace
