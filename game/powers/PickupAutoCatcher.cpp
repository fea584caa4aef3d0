/*
 * Makes one attempt per Setup to catch its own pickup through the given catcher, at a moment the
 * feature flags decide. Setup rearms the attempt and fixes the deadline, Update polls the timed
 * and distance rules, and AutoCatch closes the attempt.
 */
#include "game/powers/PickupAutoCatcher.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupCatcher.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"

namespace Tolvane {

bool PickupAutoCatcher::IsFeatureEnabled() {
    return IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DELAY) ||
           IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_INSTANT) ||
           IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DISTANCE);
}

void PickupAutoCatcher::Awake() { pickup = GetComponent<Pickup>(); }

void PickupAutoCatcher::Setup(PickupCatcher* pickupCatcher) {
    catcher = pickupCatcher;
    autoCatched = false;
    const class CoreDef* core = CoreDef();
    // Set up at time 12 with a delay of 3, the delay rule fires on the first frame past 15.
    autoCatchTime = engine::Time::time() + (core ? core->autoPickupDelay : 0.f);
    // Comes after autoCatched is cleared, since AutoCatch sets it; in the reverse order Update
    // could try a second time.
    if (IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_INSTANT)) AutoCatch();
}

void PickupAutoCatcher::Update() {
    if (autoCatched) return;
    if (IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DELAY) && engine::Time::time() > autoCatchTime) {
        AutoCatch();
        return;
    }
    const PickupCatcher* c = catcher.get();
    const class CoreDef* core = CoreDef();
    if (c && core && IsFeatureOn(ABFeatures::FEAT_AUTO_CATCH_PICKUPS_DISTANCE) &&
        glm::length(transform()->position() - c->transform()->position()) > core->autoPickupDistance) {
        AutoCatch();
    }
}

void PickupAutoCatcher::AutoCatch() {
    if (PickupCatcher* c = catcher.get()) c->TryCatch(gameObject());
    // Set even without a catcher or when TryCatch refuses, which keeps Update from retrying each
    // frame.
    autoCatched = true;
}

}  // namespace Tolvane
