#pragma once
// A hazard that damages every damageable thing touching it: at once on contact or trigger entry, then
// again every repeatDamagesDelay seconds (game time) while the contact lasts. A thing that leaves and
// comes back before the delay has run is not damaged again until it has; the record of a damageable
// lives from its first contact to the end of its life (leaving only clears isTouching). It damages only
// while the enemy registry runs its enemies (AIManager::CanUpdate): a level waiting for its start, or
// ending, stands still; what touches the zone then is damaged as soon as play starts.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class Damageable;

class DamagesZone final : public engine::Behaviour {
public:
    struct TouchingData {
        engine::Ref<Damageable> damageable;
        bool isTouching = false;
        /// Game time of the last damage; -1 for never.
        float lastDamageTime = -1.f;
        /// The zone's listener of the damageable's end of life.
        engine::ListenerId destroyListener = 0;
    };

    std::int32_t damages = 1;
    float repeatDamagesDelay = 1.f;
    std::vector<TouchingData> touchingCache;

    DamagesZone() = default;
    /// A copy starts with no records.
    DamagesZone(const DamagesZone& other)
        : Behaviour(other), damages(other.damages), repeatDamagesDelay(other.repeatDamagesDelay) {}

    template <class V>
    void Fields(V& v) {
        v("damages", damages);
        v("repeatDamagesDelay", repeatDamagesDelay, engine::Range::AtLeast(0));
    }

    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Enter(engine::GameObject* other);
    void Exit(engine::GameObject* other);
    /// The record of the damageable on `other` or above it, made on first contact when `create`; null when
    /// there is none.
    TouchingData* GetTouchingData(engine::GameObject* other, bool create);
    void Forget(const Damageable* damageable);
    void CheckDamage(TouchingData& data);
};

}  // namespace Tolvane
