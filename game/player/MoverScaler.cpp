/*
 * Sizes the companion from the mover's configured offset, so it does not matter whether the mover
 * has started yet.
 */
#include "game/player/MoverScaler.h"

namespace Tolvane {

void MoverScaler::UpdateScale() {
    if (!mover || !toScale) return;
    const float length = mover->GetLength();
    engine::Vector3 scale = toScale->localScale();
    // A path of 10 with the default values gives a scale of 8, centred at x = 5.
    scale.x = length * ratio + distanceToAdd;
    toScale->SetLocalScale(scale);
    toScale->SetLocalPosition({length * 0.5f, 0.f, 0.f});
}

}  // namespace Tolvane
