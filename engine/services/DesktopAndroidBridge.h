#pragma once
// The Android bridge of desktop and test runs: a pretend device that answers the calls the game makes as
// a phone at `sdkInt` would, and records every call so that a test can read what reached the device.
// It knows:
//   - the current activity, its getSystemService("vibrator") and getContentResolver();
//   - android.os.Build$VERSION.SDK_INT;
//   - android.os.VibrationEffect (from Android level 26): DEFAULT_AMPLITUDE (-1), createOneShot(long,
//     int) and createWaveform(long[], int) / (long[], int[], int), each answering a new effect object;
//   - the vibrator's vibrate(effect) (level 26 on), vibrate(long), vibrate(long[], int), hasVibrator(),
//     hasAmplitudeControl() (level 26 on) and cancel();
//   - android.provider.Settings$System.getInt(resolver, name) for "accelerometer_rotation".
// Anything else is logged as a missing method and answers an empty value. The record keeps the latest
// kMaxRecordedCalls calls, and effect objects live until kMaxEffects newer ones were made, so a long
// run does not grow without bound.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AndroidBridge.h"

namespace engine {

class DesktopAndroidBridge final : public AndroidBridge {
public:
    /// One call that reached the device. `target` is a class name, or the object's description:
    /// "activity", "vibrator", "contentResolver", "effect 1", ...
    struct RecordedCall {
        std::string target;
        std::string member;
        std::vector<JavaValue> args;
    };

    static constexpr std::size_t kMaxRecordedCalls = 1024;
    static constexpr std::size_t kMaxEffects = 64;

    std::int32_t sdkInt = 34;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    /// The user's "auto-rotate" system setting.
    std::int32_t accelerometerRotation = 1;

    /// Oldest first.
    std::deque<RecordedCall> calls;

    /// The call that made an effect object, or null.
    const RecordedCall* EffectCreation(JavaObject effect) const;

    JavaObject CurrentActivity() override;
    JavaObject FindClass(std::string_view className) override;
    JavaValue GetStatic(std::string_view className, std::string_view field) override;
    JavaValue CallStatic(std::string_view className, std::string_view method,
                         std::span<const JavaValue> args) override;
    JavaValue Call(JavaObject target, std::string_view method, std::span<const JavaValue> args) override;

private:
    enum class Kind { Activity, Vibrator, ContentResolver, Class, Effect };
    struct Made {
        Kind kind;
        std::string description;
        RecordedCall creation;
    };

    JavaObject Make(Kind kind, std::string description);
    JavaObject Singleton(Kind kind, const char* description);
    bool IsA(const JavaValue& value, Kind kind) const;
    JavaValue Missing(std::string_view target, std::string_view member);
    void Record(std::string target, std::string_view member, std::span<const JavaValue> args);

    std::map<std::uint32_t, Made> objects_;
    std::deque<std::uint32_t> effectIds_;
    std::uint32_t nextId_ = 1;
    int effects_ = 0;
};

}  // namespace engine
