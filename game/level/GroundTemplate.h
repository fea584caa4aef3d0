#pragma once
// One square tile of a section's ground.
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class GroundTemplate final : public CoreBehaviour {
public:
    /// Column and row of the tile in its ground's grid (set when the ground is laid).
    int tileX = 0;
    int tileZ = 0;
};

}  // namespace Tolvane
