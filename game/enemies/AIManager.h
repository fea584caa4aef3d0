#pragma once
// Registry of the living enemies; updates them in one loop while CanUpdate is on.
//
// Register appends (an enemy already registered is not added twice); UnRegister leaves an empty entry
// where the enemy was, so both are O(1) with thousands of enemies, and the empty entries are closed once a
// frame, at the start of Update, keeping the list order. Code reading allAis skips empty entries.
#include <cstddef>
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
    void Clear();
    /// One update of every enemy, whatever CanUpdate says.
    void ForceUpdate();
    /// Stops every enemy in place.
    void StopAllAis();
    void Update() override;

private:
    /// Closes the empty entries, keeping the order.
    void Compact();

    std::size_t holes_ = 0;
};

}  // namespace Tolvane
