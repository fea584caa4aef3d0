#include "game/enemies/AIManager.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/AI.h"

namespace Tolvane {

void AIManager::AwakeInstance() { aiLayer_ = engine::LayerMask::GetMask({"Enemy"}); }

bool AIManager::IsRegistered(const AI* ai) const {
    return ai && ai->registry_ == this && ai->registryIndex_ < live_.size() &&
           live_[ai->registryIndex_] == ai;
}

void AIManager::Register(AI* ai) {
    if (!ai || IsRegistered(ai)) return;
    if (AIManager* other = ai->registry_.get(); other && other != this) other->UnRegister(ai);
    ai->registry_ = this;
    ai->registryIndex_ = live_.size();
    live_.push_back(ai);
    allAis.emplace_back(ai);
}

void AIManager::UnRegister(AI* ai) {
    if (!IsRegistered(ai)) return;
    live_[ai->registryIndex_] = nullptr;
    allAis[ai->registryIndex_] = nullptr;
    ai->registry_ = nullptr;
    ai->registryIndex_ = AI::kNotRegistered;
    ++holes_;
}

void AIManager::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        AI* ai = live_[r];
        if (!ai) continue;
        ai->registryIndex_ = w;
        live_[w] = ai;
        allAis[w] = allAis[r];
        ++w;
    }
    live_.resize(w);
    allAis.resize(w);
    holes_ = 0;
}

void AIManager::Clear() {
    for (AI* ai : live_) {
        if (!ai) continue;
        ai->registry_ = nullptr;
        ai->registryIndex_ = AI::kNotRegistered;
    }
    live_.clear();
    allAis.clear();
    holes_ = 0;
    CanUpdate = false;
}

// Index loops: an enemy may register another one (or leave) while it runs.
void AIManager::ForceUpdate() {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        AI* ai = live_[i];
        if (ai && ai->isActiveAndEnabled()) ai->ManagedUpdate();
    }
}

void AIManager::StopAllAis() {
    for (AI* ai : live_) {
        if (!ai || !ai->activated) continue;
        if (engine::Rigidbody* rb = ai->body.get()) rb->SetVelocity(engine::Vec3::zero);
    }
}

void AIManager::HoldAllAis() {
    for (AI* ai : live_) {
        if (!ai || !ai->activated) continue;
        if (engine::Rigidbody* rb = ai->body.get()) {
            rb->SetVelocity(engine::Vec3::zero);
            rb->isKinematic = true;
        }
    }
}

void AIManager::ReleaseAllAis() {
    for (AI* ai : live_) {
        if (!ai || !ai->activated) continue;
        if (engine::Rigidbody* rb = ai->body.get()) rb->isKinematic = ai->Blocked;
    }
}

void AIManager::Update() {
    if (holes_ > 0) Compact();
    if (CanUpdate) ForceUpdate();
}

// Only enemies on active objects are activated: an enemy leaves the registry, and stops being activated,
// when it is disabled or deactivated.
void AIManager::FixedUpdate() {
    if (!CanUpdate) return;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        AI* ai = live_[i];
        if (ai && ai->activated) ai->ManagedFixedUpdate();
    }
}

}  // namespace Tolvane
