#pragma once
// The Android vibrator service, reached through the engine's Android bridge. The first use (and the
// first use after another bridge was installed) takes the current activity and its "vibrator" system
// service and clears the cached answers. From Android level 26 vibrations are VibrationEffect objects
// handed to the vibrator; below it the old vibrate(long) and vibrate(long[], int) calls are used and
// amplitudes are dropped.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/services/AndroidBridge.h"

namespace Pelk::Toolkit::Vibration {

class AndroidVibrationManager {
public:
    static inline engine::JavaObject currentActivity;
    static inline engine::JavaObject vibrator;
    static inline engine::JavaObject vibrationEffectClass;
    static inline std::optional<std::int32_t> defaultAmplitude;
    static inline std::optional<bool> _hasVibrator;
    static inline std::optional<bool> _hasAmplitudeControl;
    static inline std::optional<std::int32_t> _sdkInt;

    static void CreateOneShot(std::int64_t milliseconds);
    static void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    static void CreateWaveform(std::span<const std::int64_t> timings, std::int32_t repeat);
    static void CreateWaveform(std::span<const std::int64_t> timings,
                               std::span<const std::int32_t> amplitudes, std::int32_t repeat);
    /// Calls the static `function` of android.os.VibrationEffect with `args` and has the vibrator play
    /// the effect it makes.
    static void CreateVibrationEffect(std::string_view function, std::span<const engine::JavaValue> args);
    static void OldVibrate(std::int64_t milliseconds);
    static void OldVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat);
    static bool HasVibrator();
    static bool HasAmplituideControl();
    static void Cancel();
    /// Android's level, read once; -1 when it cannot be read.
    static std::int32_t getSDKInt();
    static engine::JavaObject GetVibrationEffectClass();
    static std::int32_t GetDefaultAmplitude();
    static bool IsSupport() { return true; }

private:
    /// Runs the first-use step when the installed bridge is not the one the caches belong to.
    static engine::AndroidBridge& Bridge();
    /// Services::androidGeneration() of the bridge the caches belong to; 0 before the first use.
    static inline std::uint64_t s_generation = 0;
};

}  // namespace Pelk::Toolkit::Vibration
