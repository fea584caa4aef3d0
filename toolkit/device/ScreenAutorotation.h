#pragma once
// Makes the game follow the phone's rotation lock: whenever the application gains focus it reads the
// device's "auto-rotate" setting through the Android bridge and allows the screen to turn to all four
// orientations exactly when it is on; the screen orientation is set to automatic either way, so with the
// lock on the game stays in its current orientation.
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class ScreenAutorotation final : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void OnApplicationFocus(bool focused) override;

    void ToggleAutoRotation();
    /// The device's Settings.System "accelerometer_rotation" is 1; false when it cannot be read.
    static bool DeviceAutoRotationIsOn();
};

}  // namespace Pelk::Toolkit
