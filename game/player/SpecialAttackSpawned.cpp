/*
 * Runs a countdown on game time that Setup arms and Update carries from waiting, through
 * disappearing, to release; setUp_ and destroying_ record the stage reached.
 */
#include "game/player/SpecialAttackSpawned.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

void SpecialAttackSpawned::Setup(engine::GameObject* launcher, float duration) {
    launcher_ = launcher;
    duration_ = duration;
    destroyTime_ = engine::Time::timeAsDouble() + duration;
    destroying_ = false;
    setUp_ = true;
    Pelk::Toolkit::FX::TryPlayInstance(spawnFx.get(), transform(), transform()->parent());
}

void SpecialAttackSpawned::Update() {
    const double now = engine::Time::timeAsDouble();
    if (!setUp_ || now <= destroyTime_) return;
    if (!destroying_) {
        destroying_ = true;
        Pelk::Toolkit::FX::TryPlayInstance(destroyFx.get(), transform(), transform()->parent());
        if (engine::Animator* animator = anim.get()) animator->SetTrigger("Destroy");
        OnDestroying.Invoke();
    }
    // Tested in the same pass as the start of the disappearance. With Setup at 10 s, duration 5
    // and destroyingDuration 1, effects start after 15 s and release follows after 16 s.
    if (now > destroyTime_ + destroyingDuration) {
        setUp_ = false;
        Pelk::Toolkit::Pooling::PoolsManager::ReleaseObject(gameObject());
    }
}

}  // namespace Tolvane
