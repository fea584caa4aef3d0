#include "game/enemies/AIManager.h"

#include "game/enemies/AI.h"

namespace Tolvane {
namespace {

bool At(const std::vector<engine::Ref<AI>>& list, std::size_t index, const AI* ai) {
    return index < list.size() && list[index].get() == ai;
}

}  // namespace

void AIManager::Register(AI* ai) {
    if (!ai || At(allAis, ai->registryIndex_, ai)) return;
    ai->registryIndex_ = allAis.size();
    allAis.emplace_back(ai);
}

void AIManager::UnRegister(AI* ai) {
    if (!ai || !At(allAis, ai->registryIndex_, ai)) return;
    allAis[ai->registryIndex_] = nullptr;
    ai->registryIndex_ = AI::kNotRegistered;
    ++holes_;
}

void AIManager::Clear() {
    allAis.clear();
    holes_ = 0;
}

// Entries of enemies that went without unregistering go too.
void AIManager::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < allAis.size(); ++r) {
        AI* ai = allAis[r].get();
        if (!ai) continue;
        ai->registryIndex_ = w;
        allAis[w++] = allAis[r];
    }
    allAis.resize(w);
    holes_ = 0;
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
    if (holes_ > 0) Compact();
    if (CanUpdate) ForceUpdate();
}

}  // namespace Tolvane
