/*
 * Counts down on the game clock and releases the object from Update; a pool reset either restarts
 * the count or ends the object on the spot.
 */
#include "toolkit/fx/DelayedDestroy.h"

#include "engine/core/Time.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Pelk::Toolkit {

void DelayedDestroy::Restart() {
    startTime_ = engine::Time::timeAsDouble();
    counting_ = true;
}

void DelayedDestroy::OnReset() {
    if (gameObject()->GetComponent<Pooling::PooledObject>()) {
        Restart();
        return;
    }
    counting_ = false;
    gameObject()->SetActive(false);
    Pooling::PoolsManager::ReleaseObject(gameObject());
}

void DelayedDestroy::Update() {
    // Started at 10 with a delay of 1.5, the object goes at the first update at 11.5 or later.
    if (!counting_ || engine::Time::timeAsDouble() < startTime_ + delay) return;
    // Cleared before the release, so one countdown releases its object only once.
    counting_ = false;
    Pooling::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace Pelk::Toolkit
