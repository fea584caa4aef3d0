// Nothing that plays leaves the section's ground, and a level can always be won: with the shipped content,
// a character steered at an open end (or a side) for 10 s stays on the ground, as do its pet and the crowd
// chasing it; every section places its enemies on its ground; an enemy that ends up off the ground anyway
// drowns, its kill counts, its loot lands on the ground and the end zone opens.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/data/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/level/WinZone.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/powers/Pet.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupsController.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

using app_test::GameLaunch;

/// Level 1 of a fresh player, made of `section`, prepared and waiting for its start.
void PrepareSection(GameLaunch& game, const std::string& section) {
    game.Run(0.1f);
    auto* root = engine::Assets::Get<engine::GameObject>(section);
    auto* s = root ? root->GetComponent<Tolvane::Section>() : nullptr;
    ASSERT_NE(s, nullptr) << section;
    game.core->debugForcedLevel = {s};
    game.app->Quit();
    game.Run(0.1f);
    ASSERT_EQ(game.State(), &game.core->GS_WARMUP);
}

const Tolvane::GroundGenerator& Ground(const GameLaunch& game) {
    return *game.core->CurrentSection()->Ground();
}

struct SteerCase {
    const char* name;
    /// Direction of the finger on the screen (y up).
    float x, y;
    const char* section;
    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

class PlayableGroundTest : public ::testing::TestWithParam<SteerCase> {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }
    testing_support::LogCapture log_;
};

TEST_P(PlayableGroundTest, WhatPlaysStaysOnTheGroundWhenTheCharacterIsSteeredOffIt) {
    const SteerCase& c = GetParam();
    GameLaunch game(app_test::FreshFolder("arcade-playable-ground"));
    PrepareSection(game, c.section);
    // Nothing may end the run: the character cannot die.
    game.core->SetGodMode(true);
    const float reach = game.root->GetComponentInChildren<Tolvane::InputController>()->maxScreenRatio;
    engine::ScriptedInput finger([&](std::int64_t frame, engine::ScriptedInput& in) {
        const engine::Vector2 centre = in.screenSize() * 0.5f;
        if (frame == 0) {
            in.PointerDown(centre);
        } else {
            in.PointerMove(centre + engine::Vector2(c.x, c.y) * (reach * in.screenSize().y));
        }
    });
    auto& input = game.world->GetSystem<engine::InputSystem>();
    input.SetDriver(&finger);
    const Tolvane::GroundGenerator& ground = Ground(game);
    const Tolvane::Player& player = *game.core->CurrentPlayer();
    int offGround = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game.Run(GameLaunch::kFrame);
        if (!ground.Contains(player.transform()->position())) ++offGround;
        if (const Tolvane::Pet* pet = game.core->CurrentPet();
            pet && !ground.Contains(pet->transform()->position())) {
            ++offGround;
        }
        for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
            if (ai && !ground.Contains(ai->transform()->position())) ++offGround;
        }
    }
    input.SetDriver(nullptr);
    ASSERT_EQ(game.State(), &game.core->GS_STARTED);
    EXPECT_EQ(offGround, 0) << "frames times bodies off the ground";
    // It ran into the edge it was steered at and stands there.
    const engine::Vector3 p = ground.transform()->InverseTransformPoint(player.transform()->position());
    const float half = (c.x != 0.f ? ground.tilesX : ground.tilesZ) * ground.tileSize() * 0.5f;
    EXPECT_GT(c.x != 0.f ? p.x * c.x : p.z * c.y, half - 1.f);
    EXPECT_EQ(game.core->AiKilledLevel(),
              static_cast<int>(game.core->AiToKillLevel() - Tolvane::AIManager::Instance()->Count()))
        << "every enemy gone was killed";
}

INSTANTIATE_TEST_SUITE_P(
    Steering, PlayableGroundTest,
    ::testing::Values(SteerCase{"DownAtTheNearEnd", 0, -1, "templates/sections/Section_D1_A"},
                      SteerCase{"UpAtTheFarEnd", 0, 1, "templates/sections/Section_D1_A"},
                      SteerCase{"RightAtTheWall", 1, 0, "templates/sections/Section_D1_B"},
                      SteerCase{"DownOnABossGround", 0, -1, "templates/sections/Section_Boss_A"}),
    [](const auto& info) { return std::string(info.param.name); });

class SectionSpawnTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }
    testing_support::LogCapture log_;
};

// Every shipped section places its enemies on its ground, clear of its edges (an enemy placed in the
// water would drown at the start, a free kill).
TEST_F(SectionSpawnTest, EverySectionPlacesItsEnemiesOnItsGround) {
    GameLaunch game(app_test::FreshFolder("arcade-section-spawns"));
    game.Run(0.1f);
    const Tolvane::CoreDef& def = *game.core->def;
    std::vector<Tolvane::Section*> sections;
    for (const auto& list : {def.sections, def.bossSections}) {
        for (const auto& s : list) sections.push_back(s.get());
    }
    sections.push_back(def.tutoAbTest.get());
    constexpr float kBody = 0.5f;
    for (Tolvane::Section* section : sections) {
        ASSERT_NE(section, nullptr);
        SCOPED_TRACE(section->gameObject()->name);
        game.core->debugForcedLevel = {section};
        game.app->Quit();
        game.Run(0.1f);
        ASSERT_EQ(game.State(), &game.core->GS_WARMUP);
        const Tolvane::GroundGenerator& ground = Ground(game);
        int off = 0;
        for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
            if (!ai) continue;
            const engine::Vector3 p = ai->transform()->position();
            if (glm::distance(ground.ClampToGround(p, kBody), p) > 1e-3f) ++off;
        }
        EXPECT_EQ(off, 0) << "enemies placed on or past the ground's edge";
        EXPECT_GT(game.core->AiToKillLevel(), 0);
    }
}

class StrandedEnemyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }
    testing_support::LogCapture log_;
};

// Every enemy but one is killed; the last one is thrown past the far end (where a wave's push could
// land it): it drowns, its kill is booked, its loot lies on the ground and the end zone opens.
TEST_F(StrandedEnemyTest, ALevelWhoseLastEnemyEndsUpOffTheGroundStillOpensItsEndZone) {
    GameLaunch game(app_test::FreshFolder("arcade-stranded-enemy"));
    PrepareSection(game, "templates/sections/Section_D1_A");
    game.core->SetGodMode(true);
    game.menus->Press();
    ASSERT_TRUE(game.RunUntilPlaying());
    const int toKill = game.core->AiToKillLevel();
    std::vector<Tolvane::AI*> enemies;
    for (const auto& ai : Tolvane::AIManager::Instance()->allAis) {
        if (ai) enemies.push_back(ai.get());
    }
    ASSERT_EQ(static_cast<int>(enemies.size()), toKill);
    for (std::size_t i = 1; i < enemies.size(); ++i) enemies[i]->damageable->TakeDamages(1000, nullptr, true);
    game.Run(0.1f);
    ASSERT_EQ(game.core->AiKilledLevel(), toKill - 1);
    ASSERT_TRUE(
        game.core->CurrentSection()->gameObject()->GetComponentsInChildren<Tolvane::WinZone>().empty());

    Tolvane::AI* last = enemies.front();
    last->forcePickupCount = 5;
    last->radiusPickupSpawn = 2.f;
    const Tolvane::GroundGenerator& ground = Ground(game);
    const engine::Vector3 offEnd =
        ground.transform()->TransformPoint({0.f, 0.f, ground.tilesZ * ground.tileSize() * 0.5f + 5.f});
    last->body->SetPosition(offEnd);
    last->transform()->SetPosition(offEnd);
    game.Run(0.5f);

    EXPECT_EQ(game.core->AiKilledLevel(), toKill);
    EXPECT_TRUE(game.core->IsLevelCleared());
    EXPECT_FALSE(
        game.core->CurrentSection()->gameObject()->GetComponentsInChildren<Tolvane::WinZone>().empty())
        << "the end zone is open";
    const auto& loot = game.core->pickupController->allPickup;
    EXPECT_GE(loot.size(), 5u);
    for (const auto& pickup : loot) {
        ASSERT_TRUE(pickup);
        EXPECT_TRUE(ground.Contains(pickup->transform()->position()))
            << pickup->transform()->position().x << ", " << pickup->transform()->position().z;
    }
}

}  // namespace
