#pragma once
// Interface helpers for gameplay code.
#include "engine/core/Math.h"

namespace Pelk::Toolkit {

class UIUtils {
public:
    /// True when the interface's pointer ray cast at `inputPos` (screen pixels, origin bottom-left, y up)
    /// hits an object that carries a button or a UIInputBlocker; every hit is examined, nearest first.
    /// False without an interface in the current world.
    static bool IsInputBlocked(const engine::Vector2& inputPos);
};

}  // namespace Pelk::Toolkit
