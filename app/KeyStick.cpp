/*
 * Reduces two ratios of the scene's input controller to one finger distance, leaving the
 * controller unchanged.
 */
#include "app/KeyStick.h"

#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "game/player/InputController.h"

namespace app {

float KeyStickRadius(engine::GameObject& scene) {
    const auto* input = scene.GetComponentInChildren<Tolvane::InputController>(true);
    if (!input) return engine::TouchInput{}.virtualFingerRadius;
    if (input->outsideDeadZoneRatio > input->maxScreenRatio) {
        // For example, maxScreenRatio 0.1 and outsideDeadZoneRatio 0.2 give 0.15.
        return (input->maxScreenRatio + input->outsideDeadZoneRatio) * 0.5f;
    }
    return input->outsideDeadZoneRatio;
}

}  // namespace app
