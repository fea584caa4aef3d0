#include "game/enemies/AIManager.h"

#include <algorithm>

#include "game/enemies/AI.h"

namespace Tolvane {

void AIManager::Register(AI* ai) {
    if (std::find(allAis.begin(), allAis.end(), engine::Ref<AI>(ai)) == allAis.end()) allAis.emplace_back(ai);
}

void AIManager::UnRegister(AI* ai) {
    std::erase_if(allAis, [ai](const engine::Ref<AI>& r) { return r.get() == ai || !r; });
}

void AIManager::ForceUpdate() {
    for (std::size_t i = 0; i < allAis.size(); ++i) {
        if (AI* ai = allAis[i].get()) ai->ManagedUpdate();
    }
}

void AIManager::StopAllAis() {
    for (auto& r : allAis) {
        if (AI* ai = r.get()) ai->CanMove = false;
    }
}

void AIManager::Update() {
    if (CanUpdate) ForceUpdate();
}

}  // namespace Tolvane
