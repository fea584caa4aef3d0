/*
 * Reads the device setting again at each focus gain, because the player can change it while
 * another application is in front, and copies the one answer to all four orientation flags.
 */
#include "toolkit/device/ScreenAutorotation.h"

#include <array>
#include <variant>

#include "engine/core/Screen.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/Services.h"

namespace Pelk::Toolkit {

void ScreenAutorotation::OnApplicationFocus(bool focused) {
    if (focused) ToggleAutoRotation();
}

void ScreenAutorotation::ToggleAutoRotation() {
    const bool on = DeviceAutoRotationIsOn();
    engine::Screen::autorotateToPortrait = on;
    engine::Screen::autorotateToPortraitUpsideDown = on;
    engine::Screen::autorotateToLandscapeLeft = on;
    engine::Screen::autorotateToLandscapeRight = on;
    engine::Screen::orientation = engine::ScreenOrientation::AutoRotation;
}

bool ScreenAutorotation::DeviceAutoRotationIsOn() {
    engine::AndroidBridge& bridge = engine::Services::android();
    const engine::JavaObject activity = bridge.CurrentActivity();
    // Each step of the read that yields nothing usable ends in false, so an unreadable setting is
    // treated as rotation locked.
    if (!activity) return false;
    const engine::JavaValue resolver = bridge.Call(activity, "getContentResolver", {});
    if (!std::holds_alternative<engine::JavaObject>(resolver)) return false;
    // The order matters: Android's getInt takes the content resolver first and the setting's name
    // second.
    const std::array<engine::JavaValue, 2> args{resolver, std::string("accelerometer_rotation")};
    const engine::JavaValue value = bridge.CallStatic("android.provider.Settings$System", "getInt", args);
    const auto* setting = std::get_if<std::int32_t>(&value);
    // get_if gives null when the call returned anything but a 32-bit integer, so the value is
    // compared only when there is one.
    return setting && *setting == 1;
}

}  // namespace Pelk::Toolkit
