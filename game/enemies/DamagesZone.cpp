#include "game/enemies/DamagesZone.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"

namespace Tolvane {

void DamagesZone::OnTriggerEnter(engine::Collider& other) { Enter(other.gameObject()); }
void DamagesZone::OnTriggerExit(engine::Collider& other) { Exit(other.gameObject()); }
void DamagesZone::OnCollisionEnter(const engine::Collision& collision) { Enter(collision.gameObject); }
void DamagesZone::OnCollisionExit(const engine::Collision& collision) { Exit(collision.gameObject); }

void DamagesZone::Enter(engine::GameObject* other) {
    // The record is looked up again after the damage: a kill removes it from the cache.
    TouchingData* data = GetTouchingData(other, true);
    if (!data) return;
    data->isTouching = true;
    CheckDamage(*data);
}

void DamagesZone::Exit(engine::GameObject* other) {
    if (TouchingData* data = GetTouchingData(other, false)) data->isTouching = false;
}

DamagesZone::TouchingData* DamagesZone::GetTouchingData(engine::GameObject* other, bool create) {
    Damageable* damageable = other ? other->GetComponentInParent<Damageable>(true) : nullptr;
    if (!damageable) return nullptr;
    for (TouchingData& t : touchingCache) {
        if (t.damageable.get() == damageable) return &t;
    }
    // A damageable whose life has ended (its exit comes as it leaves) gets no record.
    if (!create || damageable->destroyed()) return nullptr;
    TouchingData& data = touchingCache.emplace_back();
    data.damageable = damageable;
    // Pooled enemies live on: the listener goes with the record, so a later life starts a new one.
    data.destroyListener = damageable->onDestroy.AddListener(
        [self = engine::Ref<DamagesZone>(this), target = engine::Ref<Damageable>(damageable)](bool) {
            if (DamagesZone* zone = self.get()) zone->Forget(target.get());
        });
    return &data;
}

void DamagesZone::Forget(const Damageable* damageable) {
    for (std::size_t i = 0; i < touchingCache.size();) {
        if (touchingCache[i].damageable.get() == damageable) {
            if (Damageable* d = touchingCache[i].damageable.get()) {
                d->onDestroy.RemoveListener(touchingCache[i].destroyListener);
            }
            touchingCache.erase(touchingCache.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void DamagesZone::CheckDamage(TouchingData& data) {
    Damageable* target = data.damageable.get();
    if (!data.isTouching || !target || target->destroyed()) return;
    const AIManager* registry = AIManager::Instance();
    if (registry && !registry->CanUpdate) return;
    const float now = engine::Time::time();
    // A record that never dealt damage deals it at once, whatever the delay.
    if (data.lastDamageTime >= 0.f && now - data.lastDamageTime < repeatDamagesDelay) return;
    data.lastDamageTime = now;
    target->TakeDamages(damages, transform(), false);
}

void DamagesZone::Update() {
    // Index loop over a size read each time: a kill removes its record during the loop.
    for (std::size_t i = 0; i < touchingCache.size(); ++i) {
        const Damageable* before = touchingCache[i].damageable.get();
        CheckDamage(touchingCache[i]);
        if (i < touchingCache.size() && touchingCache[i].damageable.get() != before) --i;
    }
}

void DamagesZone::OnDestroy() {
    for (const TouchingData& t : touchingCache) {
        if (Damageable* d = t.damageable.get()) d->onDestroy.RemoveListener(t.destroyListener);
    }
    touchingCache.clear();
}

}  // namespace Tolvane
