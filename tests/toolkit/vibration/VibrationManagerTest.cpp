/*
 * Drives the vibration manager against a desktop bridge that records the calls it receives, then
 * compares those calls and the log. A request first passes the manager's switch and its rule on
 * delay and strength, then goes to the Android layer, which plays an effect or a plain vibration
 * depending on the SDK level. The manager's settings and history are static, so they are reset for
 * each test. Time moves forward only by ticking the world.
 */
#include "toolkit/vibration/VibrationManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/Services.h"
#include "support/LogCapture.h"
#include "toolkit/vibration/AndroidVibrationManager.h"
#include "toolkit/vibration/IosTapticManager.h"

namespace {

using Pelk::Toolkit::Vibration::AndroidVibrationManager;
using Pelk::Toolkit::Vibration::VibrationManager;
using Type = VibrationManager::VibrationType;
using engine::DesktopAndroidBridge;
using engine::JavaObject;

/// A fresh device and vibration history for each test; the game clock is driven by ticking a world.
class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VibrationManager::Enabled = true;
        VibrationManager::LogEnabled = true;
        VibrationManager::MinDelay = 0.2f;
        // A last time of -1 lets the first request through even at time 0, since one second has
        // then passed against a minimum delay of 0.2.
        VibrationManager::lastVibrationFrameTime = -1.f;
        VibrationManager::lastVibrationType = Type::SMALL;
        engine::Services::SetAndroid(&device);
    }
    // The bridge is a member of the test, so the global pointer to it is dropped before the member
    // is destroyed.
    void TearDown() override { engine::Services::SetAndroid(nullptr); }

    // Ticks in steps of 0.05 until the time is reached. The small tolerance keeps rounding in the
    // summed steps from adding one tick too many. A time already passed does nothing, as the clock
    // cannot go back.
    void At(float seconds) {
        while (engine::Time::time() + 1e-4f < seconds) world.Tick(0.05f);
    }
    /// The one-shots that reached the vibrator, as "length/amplitude".
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const auto& call : device.calls) {
            if (call.target != "vibrator" || call.member != "vibrate") continue;
            // Newer levels pass an effect object, which carries no readable length. Its values
            // come from the recorded call that created it.
            if (const auto* effect = std::get_if<JavaObject>(&call.args.at(0))) {
                const auto* made = device.EffectCreation(*effect);
                EXPECT_NE(made, nullptr);
                EXPECT_EQ(made->member, "createOneShot");
                out.push_back(std::to_string(std::get<std::int64_t>(made->args.at(0))) + "/" +
                              std::to_string(std::get<std::int32_t>(made->args.at(1))));
            } else {
                // Older levels pass the length itself, giving an entry without amplitude such as
                // 100. std::get throws on any other argument type, so this helper does not suit
                // waveform calls.
                out.push_back(std::to_string(std::get<std::int64_t>(call.args.at(0))));
            }
        }
        return out;
    }

    testing_support::LogCapture log;
    DesktopAndroidBridge device;
    engine::World world;
};

TEST_F(VibrationManagerTest, OnlyAStrongerVibrationCutsIntoARecentOne) {
    // Times are offsets from the start of the case, not clock times.
    struct Step {
        float time;
        Type type;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> played;
        bool warned;
    };
    // In the case of the dropped request, SMALL at 0.15 is refused, and SMALL at 0.25 plays
    // because 0.25 has passed since MEDIUM. Had the refused one been recorded, only 0.1 would have
    // passed and the last would be dropped too.
    const std::vector<Case> cases = {
        {"the first is always accepted", {{0.f, Type::BIG}}, {"300/-1"}, false},
        {"an equal one within the delay is dropped",
         {{0.f, Type::SMALL}, {0.1f, Type::SMALL}},
         {"25/64"},
         false},
        {"a stronger one gets through, with a warning",
         {{0.f, Type::SMALL}, {0.1f, Type::MEDIUM}},
         {"25/64", "100/128"},
         true},
        {"a weaker one after the delay plays",
         {{0.f, Type::MEDIUM}, {0.25f, Type::SMALL}},
         {"100/128", "25/64"},
         false},
        {"a dropped one leaves the history alone",
         {{0.f, Type::MEDIUM}, {0.15f, Type::SMALL}, {0.25f, Type::SMALL}},
         {"100/128", "25/64"},
         false},
        {"an unknown type plays nothing long", {{0.f, static_cast<Type>(7)}}, {"0/-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, so the loop calls it again to clear the history
        // between cases.
        SetUp();
        device.calls.clear();
        log.lines.clear();
        // The clock keeps running across cases, so each one starts a second after the current time
        // and places its steps from there.
        const float start = engine::Time::time() + 1.f;
        for (const Step& s : c.steps) {
            At(start + s.time);
            VibrationManager::Vibrate(s.type);
        }
        EXPECT_EQ(OneShots(), c.played);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is bigger than previous"), c.warned);
    }
}

TEST_F(VibrationManagerTest, LogLinesNameTheTypes) {
    At(1.f);
    VibrationManager::Vibrate(Type::SMALL);
    At(1.1f);
    VibrationManager::Vibrate(Type::SMALL);
    VibrationManager::Vibrate(Type::BIG);
    // The three requests give four lines: one played, one ignored, then a warning followed by a
    // play for BIG, which cuts in within the delay.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].message, "Vibrate SMALL");
    // rfind with position 0 tests how the message begins. The elapsed time comes from summed float
    // ticks, so its further digits are left open.
    EXPECT_EQ(log.lines[1].message.rfind(
                  "Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.1", 0),
              0u);
    EXPECT_EQ(log.lines[1].message.back(), ' ');
    EXPECT_EQ(log.lines[2].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[2].message.rfind(
                  "Vibration type BIG is bigger than previous SMALL, called after only 0.1", 0),
              0u);
    EXPECT_EQ(log.lines[3].message, "Vibrate BIG");

    // Without the log switch only the warning is written.
    log.lines.clear();
    VibrationManager::LogEnabled = false;
    At(2.f);
    VibrationManager::Vibrate(Type::SMALL);
    // At 0.05 after the last one, SMALL is dropped without a line, while MEDIUM plays and leaves
    // its warning. That warning does not depend on the log switch.
    At(2.05f);
    VibrationManager::Vibrate(Type::SMALL);
    VibrationManager::Vibrate(Type::MEDIUM);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
}

TEST_F(VibrationManagerTest, SwitchedOffNothingReachesTheVibratorAndTheHistoryStays) {
    At(1.f);
    VibrationManager::Vibrate(Type::SMALL);
    device.calls.clear();
    VibrationManager::Enabled = false;
    At(2.f);
    VibrationManager::Vibrate(Type::BIG);
    EXPECT_TRUE(device.calls.empty());
    // A request made while switched off must not count as a vibration. Otherwise it could hold
    // back a real one just after switching on again.
    EXPECT_FLOAT_EQ(VibrationManager::lastVibrationFrameTime, 1.f);
    EXPECT_EQ(VibrationManager::lastVibrationType, Type::SMALL);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibration disabled"));
}

TEST_F(VibrationManagerTest, OldAndroidLevelsUseThePlainVibrateAndDropAmplitudes) {
    // 25 is the last level without VibrationEffect. It is set before the first call because the
    // Android layer reads the level once and keeps it.
    device.sdkInt = 25;
    At(1.f);
    VibrationManager::Vibrate(Type::MEDIUM);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"100"}));
    EXPECT_FALSE(AndroidVibrationManager::HasAmplituideControl());

    device.calls.clear();
    const std::int64_t timings[] = {0, 50, 20, 50};
    const std::int32_t amplitudes[] = {0, 255, 0, 128};
    // The plain call has no place for amplitudes, so the timings and the last argument go through
    // and the amplitudes are left out without a warning.
    AndroidVibrationManager::CreateWaveform(timings, amplitudes, -1);
    AndroidVibrationManager::CreateWaveform(timings, 2);
    ASSERT_EQ(device.calls.size(), 2u);
    for (const auto& call : device.calls) EXPECT_EQ(call.target + "." + call.member, "vibrator.vibrate");
    EXPECT_EQ(device.calls[0].args,
              (std::vector<engine::JavaValue>{std::vector<std::int64_t>{0, 50, 20, 50}, std::int32_t{-1}}));
    EXPECT_EQ(device.calls[1].args,
              (std::vector<engine::JavaValue>{std::vector<std::int64_t>{0, 50, 20, 50}, std::int32_t{2}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibrate MEDIUM"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(VibrationManagerTest, NewAndroidLevelsPlayEffectsAndCacheWhatTheyAsk) {
    const std::int64_t timings[] = {0, 40};
    const std::int32_t amplitudes[] = {0, 200};
    // The first call after a new bridge is set looks up the activity, the vibrator service, the
    // SDK level and the effect class. The calls after it should reuse them.
    AndroidVibrationManager::CreateWaveform(timings, amplitudes, 0);
    AndroidVibrationManager::CreateOneShot(30);
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
    EXPECT_TRUE(AndroidVibrationManager::HasAmplituideControl());
    EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), 34);
    AndroidVibrationManager::Cancel();

    std::vector<std::string> members;
    for (const auto& c : device.calls) members.push_back(c.target + "." + c.member);
    // The list shows the caching by what is absent: HasVibrator is called twice but asked of the
    // device once, and getSDKInt adds no second read of the level.
    const std::vector<std::string> expected = {
        "player.currentActivity",
        "activity.getSystemService",
        "android.os.Build$VERSION.SDK_INT",
        "android.os.VibrationEffect.class",
        "android.os.VibrationEffect.createWaveform",
        "vibrator.vibrate",
        "android.os.VibrationEffect.DEFAULT_AMPLITUDE",
        "android.os.VibrationEffect.createOneShot",
        "vibrator.vibrate",
        "vibrator.hasVibrator",
        "vibrator.hasAmplitudeControl",
        "vibrator.cancel",
    };
    EXPECT_EQ(members, expected);
    // Index 8 is the second vibrate call, the one made for the one-shot. Its effect must pair the
    // length 30 with the default amplitude of -1.
    const auto* oneShot = device.EffectCreation(std::get<JavaObject>(device.calls[8].args.at(0)));
    ASSERT_NE(oneShot, nullptr);
    EXPECT_EQ(oneShot->args, (std::vector<engine::JavaValue>{std::int64_t{30}, std::int32_t{-1}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(AndroidVibrationManager::IsSupport());
    EXPECT_FALSE(Pelk::Toolkit::Vibration::IosTapticManager::IsSupport());
}

/// A device that answers nothing.
class SilentBridge final : public engine::AndroidBridge {
public:
    // Each answer is an empty handle or a default value, as if no lookup on the device had
    // succeeded.
    JavaObject CurrentActivity() override { return {}; }
    JavaObject FindClass(std::string_view) override { return {}; }
    engine::JavaValue GetStatic(std::string_view, std::string_view) override { return {}; }
    engine::JavaValue CallStatic(std::string_view, std::string_view,
                                 std::span<const engine::JavaValue>) override {
        return {};
    }
    engine::JavaValue Call(JavaObject, std::string_view, std::span<const engine::JavaValue>) override {
        return {};
    }
};

TEST_F(VibrationManagerTest, AnUnreadableLevelIsMinusOneAndVibratesTheOldWay) {
    SilentBridge silent;
    engine::Services::SetAndroid(&silent);
    // Without a readable number the level falls back to -1, which lies below the level for effects
    // and so leads to the plain vibrate call.
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), -1);
    EXPECT_FALSE(AndroidVibrationManager::HasVibrator());
    VibrationManager::Vibrate(Type::SMALL);  // reaches the (missing) vibrator without failing
    // The silent bridge is a local of this test, so the global pointer is moved off it before it
    // goes out of scope.
    engine::Services::SetAndroid(&device);
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), 34);  // a new bridge starts afresh
}

}  // namespace
