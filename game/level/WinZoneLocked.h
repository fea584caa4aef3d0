#pragma once
// A locked end zone on a section's ground; it opens when the section is cleared.
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class WinZoneLocked final : public CoreBehaviour {
public:
    /// Never set: each opening makes a copy.
    bool hasSpawnedWin = false;

    /// Copies the end-zone template under this zone's parent at this zone's position.
    void OnClearedSection();
};

}  // namespace Tolvane
