#pragma once
// A source of input: the platform's window, a test script or a replay file. Exactly one feeds a world
// (see InputSystem); it is asked once per frame, at the start of the frame.
#include "engine/input/InputFrame.h"

namespace engine {

class InputDriver {
public:
    virtual ~InputDriver() = default;
    /// Fills `frame` with this frame's input. `frame` holds the previous frame's record on entry.
    virtual void ReadFrame(InputFrame& frame) = 0;
};

}  // namespace engine
