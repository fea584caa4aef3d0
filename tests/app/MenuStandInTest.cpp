#include "app/MenuStandIn.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/TouchInput.h"
#include "game/player/DeathHandler.h"
#include "game/player/Player.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

using app_test::GameLaunch;

// The stand-in for the menus over the shipped game scene: the application prepares the saved player's
// level, a press starts it, and after a win or a loss the stand-in leaves the end screen for the
// application's next level, or the same one.
class MenuStandInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_test::RegisterTypes(); }

    testing_support::LogCapture log_;
};

TEST_F(MenuStandInTest, APreparedLevelWaitsForAPress) {
    GameLaunch game(app_test::FreshFolder("arcade-menu-stand-in-press"));
    EXPECT_EQ(game.menus->Status(), "");
    game.Run(0.5f);
    EXPECT_EQ(game.State(), &game.core->GS_WARMUP);
    EXPECT_EQ(game.menus->Status(), "Level 1 - click to play");
    game.menus->Press();
    EXPECT_EQ(game.State(), &game.core->GS_STARTED);
    EXPECT_EQ(game.menus->Status(), "");
    game.menus->Press();
    EXPECT_EQ(game.State(), &game.core->GS_STARTED) << "a press in play starts nothing";
}

TEST_F(MenuStandInTest, TheFirstTouchStartsTheLevel) {
    GameLaunch game(app_test::FreshFolder("arcade-menu-stand-in-touch"));
    // The input system comes before the stand-in, as in the game, so it sees the frame's touch.
    game.world->RemoveSystem(game.menus.get());
    engine::TouchInput touch;
    game.world->GetSystem<engine::InputSystem>().SetDriver(&touch);
    game.world->AddSystem(game.menus.get());
    game.Run(0.2f);
    EXPECT_EQ(game.State(), &game.core->GS_WARMUP);
    touch.PointerDown({360.f, 400.f});
    game.Run(1.f / 60.f);
    EXPECT_EQ(game.State(), &game.core->GS_STARTED);
    game.world->GetSystem<engine::InputSystem>().SetDriver(nullptr);
}

TEST_F(MenuStandInTest, AWinLeadsToTheNextLevelAndALossToTheSameOne) {
    GameLaunch game(app_test::FreshFolder("arcade-menu-stand-in-levels"));
    game.menus->autoStart = true;
    ASSERT_TRUE(game.RunUntilPlaying());
    game.core->Win();
    game.Run(0.5f);
    EXPECT_EQ(game.menus->Status(), "Level cleared!");
    EXPECT_EQ(game.core->CurrentLevelIdx(), 0) << "the victory screen stays a while";
    game.Run(app::MenuStandIn::kEndPause);
    EXPECT_EQ(game.core->CurrentLevelIdx(), 1);
    EXPECT_EQ(game.State(), &game.core->GS_STARTED) << "scripted runs start at once";

    // Lost as in play, by the character's death: once dead, the enemies the pet woke cannot kill it again.
    game.core->CurrentPlayer()->deathHandler->DieNow();
    game.Run(0.5f);
    EXPECT_EQ(game.menus->Status(), "Try again");
    game.Run(app::MenuStandIn::kEndPause);
    EXPECT_EQ(game.core->CurrentLevelIdx(), 1);
    EXPECT_EQ(game.State(), &game.core->GS_STARTED);
}

}  // namespace
