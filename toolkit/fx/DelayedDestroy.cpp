#include "toolkit/fx/DelayedDestroy.h"

#include "engine/core/Time.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit {

void DelayedDestroy::OnEnable() {
    endTime_ = engine::Time::timeAsDouble() + delay;
}

void DelayedDestroy::Update() {
    if (engine::Time::timeAsDouble() >= endTime_) Pooling::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace Pelk::Toolkit
