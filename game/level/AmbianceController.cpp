#include "game/level/AmbianceController.h"

namespace Tolvane {

void AmbianceController::SetAmbianceIndex(int index, bool /*onFire*/, bool forceReload) {
    if (ambiances.empty()) return;
    const int n = static_cast<int>(ambiances.size());
    const int wrapped = ((index % n) + n) % n;
    if (wrapped == currentIndex_ && !forceReload) return;
    currentIndex_ = wrapped;
    ++applyCount_;
}

const Ambiance* AmbianceController::current() const {
    return currentIndex_ >= 0 ? &ambiances[static_cast<std::size_t>(currentIndex_)] : nullptr;
}

}  // namespace Tolvane
