#pragma once
// Finds the enemies in reach of the character's weapons.
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class AimHelper : public CoreBehaviour {
public:
    /// The automatic target search runs while this is on.
    bool isFindingTarget = true;
};

}  // namespace Tolvane
