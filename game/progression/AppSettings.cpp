#include "game/progression/AppSettings.h"

#include "engine/storage/PlayerPrefs.h"

namespace Tolvane {

namespace {
constexpr const char* kJoystickKey = "joystickEnabled";
}

bool AppSettings::JoystickEnabled() const {
    return engine::PlayerPrefs::GetInt(kJoystickKey, 0) != 0;
}

void AppSettings::SetJoystickEnabled(bool enabled) {
    engine::PlayerPrefs::SetInt(kJoystickKey, enabled ? 1 : 0);
}

}  // namespace Tolvane
