#pragma once
// An object a special wave leaves around its final circle for a while (a pet spawner, a mine ...).
// Setup starts its life: after `duration` seconds of game time it starts disappearing (destroyFx, the
// animator trigger "Destroy", OnDestroying), and `destroyingDuration` seconds later it goes: back to its
// pool when pooled, destroyed otherwise. Until Setup it stays.
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

class SpecialAttackSpawned final : public engine::Behaviour {
public:
    /// Optional.
    engine::Ref<engine::Animator> anim;
    /// Seconds of the disappearing phase.
    float destroyingDuration = 0.f;
    engine::Ref<Pelk::Toolkit::FX> spawnFx;
    engine::Ref<Pelk::Toolkit::FX> destroyFx;

    /// Raised once, when it starts disappearing.
    engine::Event<> OnDestroying;

    template <class V>
    void Fields(V& v) {
        v("anim", anim);
        v("destroyingDuration", destroyingDuration, engine::Range::AtLeast(0));
        v("spawnFx", spawnFx);
        v("destroyFx", destroyFx);
    }

    /// `launcher`: the scene object of the wave that left it; `duration`: seconds before it starts
    /// disappearing. Plays spawnFx at it, under its parent.
    void Setup(engine::GameObject* launcher, float duration);
    engine::GameObject* launcher() const { return launcher_.get(); }
    float duration() const { return duration_; }
    bool destroying() const { return destroying_; }

    void Update() override;

private:
    engine::Ref<engine::GameObject> launcher_;
    float duration_ = 0.f;
    bool setUp_ = false;
    double destroyTime_ = 0.0;
    bool destroying_ = false;
};

}  // namespace Tolvane
