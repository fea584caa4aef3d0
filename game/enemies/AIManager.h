#pragma once
// Registry of the living enemies; updates them in one loop while CanUpdate is on.
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

class AI;

class AIManager : public Pelk::Toolkit::UniqueInstance<AIManager> {
public:
    std::vector<engine::Ref<AI>> allAis;
    bool CanUpdate = true;

    void Register(AI* ai);
    void UnRegister(AI* ai);
    void Clear() { allAis.clear(); }
    /// One update of every enemy, whatever CanUpdate says.
    void ForceUpdate();
    /// Stops every enemy in place.
    void StopAllAis();
    void Update() override;
};

}  // namespace Tolvane
