#pragma once
// The input of the current frame, as game code reads it. Only the first finger is tracked: touchCount()
// is 0 or 1. Without a touch GetTouch answers a default touch at (0, 0). The values change once per frame,
// at its start (InputSystem), and stay the same through fixed steps, updates and routines.
#include "engine/input/InputFrame.h"

namespace engine {

class Input {
public:
    static int touchCount() { return s_frame.hasTouch ? 1 : 0; }
    /// The touch at `index`; a default touch for any index other than 0 or when there is none.
    static Touch GetTouch(int index) { return index == 0 && s_frame.hasTouch ? s_frame.touch : Touch{}; }
    /// The back key (Escape, the phone's back button) was released since the last frame.
    static bool backReleased() { return (s_frame.appEvents & InputFrame::BACK_RELEASED) != 0; }
    /// Pixels of the screen that touch positions refer to.
    static Vector2 screenSize() { return s_frame.screenSize; }
    /// The whole record of this frame.
    static const InputFrame& frame() { return s_frame; }

private:
    friend class InputSystem;
    static inline InputFrame s_frame{};
};

}  // namespace engine
