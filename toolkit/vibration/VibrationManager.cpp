/*
 * Turns a requested strength into one Android one-shot call. A request passes the on/off switch,
 * then a throttle that compares it with the last accepted one, and only then picks its length and
 * amplitude from the tunable static fields.
 */
#include "toolkit/vibration/VibrationManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/vibration/AndroidVibrationManager.h"

namespace Pelk::Toolkit::Vibration {

std::string ToString(VibrationManager::VibrationType type) {
    switch (type) {
        case VibrationManager::VibrationType::SMALL: return "SMALL";
        case VibrationManager::VibrationType::MEDIUM: return "MEDIUM";
        case VibrationManager::VibrationType::BIG: return "BIG";
    }
    // Reached only by a value outside the three enumerators, such as a cast 7, which gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

void VibrationManager::Vibrate(VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) engine::Log::Info("Vibration disabled");
        return;
    }
    const float now = engine::Time::time();
    // Before the first vibration the stored time is -1, so at game time 0 this gives 1, past the
    // default 0.2 delay.
    const float dt = now - lastVibrationFrameTime;
    if (dt < MinDelay) {
        // Relies on the enumerators rising with strength: 0.1 after a MEDIUM, SMALL and MEDIUM
        // stop here while BIG goes on.
        if (lastVibrationType >= type) {
            if (LogEnabled) {
                engine::Log::Info(
                    fmt::format("Vibration ignored (lower or equal type {} / {} and delay not done {}) ",
                                ToString(type), ToString(lastVibrationType), dt));
            }
            return;
        }
        engine::Log::Warning(
            fmt::format("Vibration type {} is bigger than previous {}, called after only {}.", ToString(type),
                        ToString(lastVibrationType), dt));
    }
    // Dropped requests never get here, so repeated weak calls cannot extend the wait; a stronger
    // one restarts it.
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    std::int64_t length = 0;
    std::int32_t amplitude = -1;
    switch (type) {
        case VibrationType::BIG:
            length = AndroidBigLen;
            amplitude = AndroidBigAmplitude;
            break;
        case VibrationType::MEDIUM:
            length = AndroidMediumLen;
            amplitude = AndroidMediumAmplitude;
            break;
        case VibrationType::SMALL:
            length = AndroidSmallLen;
            amplitude = AndroidSmallAmplitude;
            break;
    }
    AndroidVibrationManager::CreateOneShot(length, amplitude);
    if (LogEnabled) engine::Log::Info("Vibrate " + ToString(type));
}

}  // namespace Pelk::Toolkit::Vibration
