#pragma once
// Haptic feedback in three strengths. Within MinDelay seconds (game time) of the last vibration only a
// strictly stronger one gets through; equal or weaker requests are dropped, not queued. Vibrations go to
// the Android vibrator as one-shots. The player's switch is `Enabled`, written by the application
// settings at start-up and when the player flips it. All state is process-wide.
#include <cstdint>
#include <string>

namespace Pelk::Toolkit::Vibration {

class VibrationManager {
public:
    enum class VibrationType : std::int32_t { SMALL = 0, MEDIUM = 1, BIG = 2 };

    static inline bool Enabled = true;
    static inline float MinDelay = 0.2f;
    static inline std::int64_t AndroidSmallLen = 25;
    static inline std::int64_t AndroidMediumLen = 100;
    static inline std::int64_t AndroidBigLen = 300;
    /// Android amplitudes, 1 to 255; -1 is the device's default.
    static inline std::int32_t AndroidSmallAmplitude = 64;
    static inline std::int32_t AndroidMediumAmplitude = 128;
    static inline std::int32_t AndroidBigAmplitude = -1;
    static inline bool LogEnabled = true;
    /// The last vibration accepted: game time (-1 before the first) and type.
    static inline float lastVibrationFrameTime = -1.f;
    static inline VibrationType lastVibrationType = VibrationType::SMALL;

    static void Vibrate(VibrationType type);
};

/// "SMALL", "MEDIUM", "BIG", or the number of any other value.
std::string ToString(VibrationManager::VibrationType type);

}  // namespace Pelk::Toolkit::Vibration
