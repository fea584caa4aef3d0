#pragma once
// The water round the section being played (the level puts a copy under that section): an enemy that is
// in it, off the section's ground, drowns. The ground's bounds keep what plays on the ground, but a
// wave's push or a spawn can still put an enemy past them; it then dies as if killed, so its kill counts
// and the level can always be cleared. It acts only while the enemies are run (AIManager::CanUpdate): a
// level waiting for its start, or ending, stands still.
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class GroundGenerator;

class DrowningWater final : public CoreBehaviour {
public:
    void Update() override;

private:
    /// The ground of the section above, found on first use.
    GroundGenerator* Ground();

    engine::Ref<GroundGenerator> ground_;
};

}  // namespace Tolvane
