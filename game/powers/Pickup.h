#pragma once
// Something the character collects by touching it: a coin, a weapon box or a buff.
//
// Catch() marks it caught, plays `catchFx` where it is (a pooled copy under the pickup's parent, so the
// effect outlives the pickup), asks for a medium vibration, and either sets the trigger "Catch" on `anim`
// (the authored catch animation is expected to end by calling DelayDestroy, an animation event) or calls
// DelayDestroy at once. DelayDestroy hands the object back `destroyDelay` seconds later (at the end of the
// frame for 0; never for a negative delay): a pooled copy goes back to its pool, anything else is
// destroyed. Caught pooled pickups are thus reused rather than destroyed.
//
// Pickups may come from pools, and every spawner hands them out inactive and activates them once placed:
// each activation makes the pickup catchable anew (not caught, `canBeCatched` as authored).
//
// `icon` (optional) is the camera-facing sprite over the pickup that tells what it holds: buff pickups and
// weapon boxes show their item's thumbnail there (ShowIcon).
#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Routine.h"
#include "game/core/CoreBehaviour.h"
#include "game/powers/PickupType.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

class Pickup : public CoreBehaviour {
public:
    using Bases = engine::BasesOf<Pickup, CoreBehaviour>;

    PickupType type = PickupType::PT_COIN;
    /// Optional animator of the pickup's visual.
    engine::Ref<engine::Animator> anim;
    /// A pickup with false cannot be collected.
    bool canBeCatched = true;
    /// Seconds between the catch and the removal of the object; negative: never removed.
    float destroyDelay = 0.f;
    /// Only pickups with true get an automatic collector.
    bool allowAutoCatch = true;
    /// Optional effect played where the pickup is caught (sparkles and its sound).
    engine::Ref<Pelk::Toolkit::FX> catchFx;
    /// Optional sprite over the pickup showing what it holds.
    engine::Ref<engine::SpriteRenderer> icon;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("type", type);
        v("anim", anim);
        v("canBeCatched", canBeCatched);
        v("destroyDelay", destroyDelay);
        v("allowAutoCatch", allowAutoCatch);
        v("catchFx", catchFx);
        v("icon", icon);
    }

    bool Catched() const { return catched_; }
    void Catch();
    /// Hands the object back after `destroyDelay` (see above); called by Catch or by the catch animation.
    void DelayDestroy();
    /// Puts `picture` on the icon. Without a picture the icon's object draws no sprite at all (its badge
    /// included) until one is shown.
    void ShowIcon(engine::Sprite* picture);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ReleaseAfter(float delay);

    bool catched_ = false;
    bool authoredCanBeCatched_ = true;
};

}  // namespace Tolvane
