// The device helpers: pause and resume with a countdown, the rotation lock, the rating page.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/Services.h"
#include "support/LogCapture.h"
#include "toolkit/device/PauseController.h"
#include "toolkit/device/RatingManager.h"
#include "toolkit/device/ScreenAutorotation.h"

namespace {

using Pelk::Toolkit::PauseController;

// Puts a controller with a three-second countdown in a world and records its three events by name,
// so that tests can check both their order and that none fires twice.
class PauseControllerTest : public ::testing::Test {
protected:
    PauseControllerTest() {
        pause = world.CreateGameObject("Pause")->AddComponent<PauseController>();
        pause->resumingCountdown = 3;
        pause->onGamePaused.AddListener([this] { events.push_back("paused"); });
        pause->onGameResuming.AddListener([this] { events.push_back("resuming"); });
        pause->onGameResumed.AddListener([this] { events.push_back("resumed"); });
    }
    void Seconds(float s) {
        // Runs ticks of 0.25 s, rounding to the nearest whole number of them: 1 s is 4 ticks. A
        // quarter is exact in binary, so the countdown gathers no rounding error.
        for (int i = 0; i < static_cast<int>(s / 0.25f + 0.5f); ++i) world.Tick(0.25f);
    }

    engine::World world;
    PauseController* pause = nullptr;
    std::vector<std::string> events;
};

TEST_F(PauseControllerTest, OnlyAStartedGamePausesAndTheCountdownResumesIt) {
    // Before StartGame, an application pause is ignored and no event is recorded.
    world.SendApplicationPause(true);
    EXPECT_FALSE(pause->Paused()) << "no game running";
    pause->StartGame();
    world.SendApplicationPause(true);
    world.SendApplicationPause(true);
    EXPECT_TRUE(pause->Paused());
    EXPECT_EQ(events, std::vector<std::string>{"paused"}) << "a second pause notice changes nothing";

    // The return to the application only starts the countdown. The game still counts as paused
    // while resuming, so code that checks Paused stays halted until the end.
    world.SendApplicationPause(false);
    EXPECT_TRUE(pause->Resuming());
    EXPECT_TRUE(pause->Paused());
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 3.f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 2.f);
    // This brings the total to 12 ticks, exactly 3 s. The remaining time is 0 but the state hasn't
    // changed yet; the next tick, at 3.25 s, completes the resume.
    Seconds(2.f);
    EXPECT_TRUE(pause->Resuming()) << "resumes once more than the countdown has passed";
    EXPECT_FLOAT_EQ(pause->ResumingRemainingTime(), 0.f);
    Seconds(0.25f);
    EXPECT_FALSE(pause->Resuming());
    EXPECT_FALSE(pause->Paused());
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resuming", "resumed"}));
}

TEST_F(PauseControllerTest, ResumeRulesAndSwitches) {
    pause->StartGame();
    // This switch only affects the application's own return; an explicit Resume still works.
    pause->autoResume = false;
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_TRUE(pause->Paused()) << "without autoResume the game waits for Resume";
    // With no countdown the resuming stage is skipped altogether, so its event is missing from the
    // list below.
    pause->resumingCountdown = 0;
    pause->Resume();
    EXPECT_FALSE(pause->Paused()) << "no countdown: resumed at once";
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));

    pause->SetEnabled(false);
    pause->Pause();
    EXPECT_FALSE(pause->Paused()) << "a disabled controller does not pause";
    // Enabled again first, so that the refusal below is due to the stopped game and not to the
    // disabled component.
    pause->SetEnabled(true);
    pause->StopGame();
    pause->Pause();
    EXPECT_FALSE(pause->Paused() || pause->Started());
}

TEST(ScreenAutorotationTest, FollowsTheDevicesRotationLockWhenFocused) {
    engine::DesktopAndroidBridge device;
    engine::Services::SetAndroid(&device);
    engine::World world;
    world.CreateGameObject("Rotation")->AddComponent<Pelk::Toolkit::ScreenAutorotation>();
    // With the lock off all four directions are allowed. With it on, the orientation is still set
    // to AutoRotation, but every direction is switched off.
    for (const bool autoRotate : {true, false}) {
        device.accelerometerRotation = autoRotate ? 1 : 0;
        // Reset on each pass, so AutoRotation can only come from the focus notice that follows.
        engine::Screen::orientation = engine::ScreenOrientation::Portrait;
        world.SendApplicationFocus(true);
        EXPECT_EQ(engine::Screen::orientation, engine::ScreenOrientation::AutoRotation);
        EXPECT_EQ(engine::Screen::autorotateToPortrait, autoRotate);
        EXPECT_EQ(engine::Screen::autorotateToPortraitUpsideDown, autoRotate);
        EXPECT_EQ(engine::Screen::autorotateToLandscapeLeft, autoRotate);
        EXPECT_EQ(engine::Screen::autorotateToLandscapeRight, autoRotate);
    }
    // The last bridge call shows that the setting is read from Android's system settings.
    const auto& last = device.calls.back();
    EXPECT_EQ(last.target, "android.provider.Settings$System");
    EXPECT_EQ(last.member, "getInt");
    // The bridge is registered globally by address but lives on this test's stack, so it has to be
    // unregistered before the test ends.
    engine::Services::SetAndroid(nullptr);
    engine::Screen::orientation = engine::ScreenOrientation::Portrait;
    engine::Screen::autorotateToPortrait = true;
}

TEST(RatingManagerTest, OpensThePageOfTheRunningPlatform) {
    testing_support::LogCapture log;
    // Runs before any manager exists: the static call logs an error instead of using a missing
    // instance.
    Pelk::Toolkit::RatingManager::TryOpenRating();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "TryOpenRating but there is not RatingManager instance in the scene."));

    std::vector<std::string> opened;
    engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    Pelk::Toolkit::RatingConf conf;
    // Android is listed twice to show that the first matching entry is the one opened.
    conf.platformsConf = {{engine::RuntimePlatform::IPhonePlayer, "store://ios"},
                          {engine::RuntimePlatform::Android, "store://android"},
                          {engine::RuntimePlatform::Android, "store://second"}};
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("Rating");
    // Adding the component to an inactive object leaves time to assign its conf before activation
    // wakes it.
    go->SetActive(false);
    go->AddComponent<Pelk::Toolkit::RatingManager>()->conf = &conf;
    go->SetActive(true);

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Pelk::Toolkit::RatingManager::TryOpenRating();
    EXPECT_EQ(opened, std::vector<std::string>{"store://android"});
    // No entry matches this platform, so OpenRating returns false, logs an error and opens
    // nothing; the list of opened pages keeps its single entry.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Pelk::Toolkit::RatingManager::Instance()->OpenRating());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "OpenRating called but no conf defined for current platform."));
    EXPECT_EQ(opened.size(), 1u);
    // The handler captures the local list by reference, so it must not stay registered after the
    // test.
    engine::Application::SetOpenURLHandler(nullptr);
}

}  // namespace
