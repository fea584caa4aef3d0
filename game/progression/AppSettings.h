#pragma once
// The player's settings as one single instance. For now they live in the engine's stored settings (key
// "joystickEnabled", 0 or 1); the saved record takes them over when it exists, behind the same property.
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

class AppSettings final : public Pelk::Toolkit::UniqueInstance<AppSettings> {
public:
    /// Whether the on-screen joystick is shown; off by default, which makes the stick follow the finger.
    bool JoystickEnabled() const;
    /// Stores the setting at once.
    void SetJoystickEnabled(bool enabled);
};

}  // namespace Tolvane
