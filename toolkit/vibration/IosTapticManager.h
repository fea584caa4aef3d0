#pragma once
// Apple haptics. This build plays none: every operation does nothing and IsSupport() is false.
#include <cstdint>

namespace Pelk::Toolkit::Vibration {

class IosTapticManager {
public:
    enum class NotificationFeedback : std::int32_t { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

    static void Notification(NotificationFeedback /*feedback*/) {}
    static void Impact(ImpactFeedback /*feedback*/) {}
    static void Selection() {}
    static bool IsSupport() { return false; }
};

}  // namespace Pelk::Toolkit::Vibration
