#pragma once
// Receiver of touch input (the character while playing).
#include "engine/core/Math.h"

namespace Tolvane {

class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    /// A valid touch began.
    virtual void InputDown() = 0;
    /// Every frame while the touch is held: `moveDir` in screen axes (x right, y up, z 0) of length `ratio`,
    /// the stick deflection in [0, 1].
    virtual void InputMove(const engine::Vector3& moveDir, float ratio) = 0;
    /// The touch ended normally.
    virtual void InputUp() = 0;
    /// No touch is in progress, or it was cancelled.
    virtual void InputCancel() = 0;
};

}  // namespace Tolvane
