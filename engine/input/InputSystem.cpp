/*
 * Takes one input record per frame from the driver, publishes it through Input, appends it to the
 * recording if one is set, then sends the application notices to the current world. Creating or
 * destroying the system resets the shared record to its defaults.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() { Input::s_frame = InputFrame{}; }

InputSystem::~InputSystem() { Input::s_frame = InputFrame{}; }

void InputSystem::BeginFrame() {
    if (driver_) {
        driver_->ReadFrame(frame_);
    } else {
        // The screen size keeps its last value; only the touch flag and the notices are cleared.
        frame_.hasTouch = false;
        frame_.appEvents = 0;
    }
    Input::s_frame = frame_;
    if (recording_) recording_->push_back({Time::unscaledDeltaTime(), frame_});

    World* world = World::Current();
    if (!world || frame_.appEvents == 0) return;
    // Sent after the record is published, so handlers already read this frame's input.
    if (frame_.appEvents & InputFrame::APP_PAUSED) world->SendApplicationPause(true);
    if (frame_.appEvents & InputFrame::APP_RESUMED) world->SendApplicationPause(false);
    if (frame_.appEvents & InputFrame::APP_FOCUS_LOST) world->SendApplicationFocus(false);
    if (frame_.appEvents & InputFrame::APP_FOCUS_GAINED) world->SendApplicationFocus(true);
}

}  // namespace engine
