/*
 * Takes a pickup from activation through its catch to its release, with catched_ recording whether
 * this activation is used up. Catch starts the effects and leads to DelayDestroy directly or
 * through the animation, and a coroutine then hands the object back.
 */
#include "game/powers/Pickup.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Tolvane {

using Pelk::Toolkit::Vibration::VibrationManager;

// Has to happen before OnEnable, which copies the saved value back over canBeCatched.
void Pickup::Awake() { authoredCanBeCatched_ = canBeCatched; }

void Pickup::OnEnable() {
    catched_ = false;
    canBeCatched = authoredCanBeCatched_;
}

void Pickup::Catch() {
    Pelk::Toolkit::FX::TryPlayInstance(catchFx.get(), transform(), transform()->parent());
    if (engine::Animator* a = anim.get()) {
        a->SetTrigger("Catch");
    } else {
        DelayDestroy();
    }
    catched_ = true;
    VibrationManager::Vibrate(VibrationManager::VibrationType::MEDIUM);
}

void Pickup::DelayDestroy() {
    if (destroyDelay >= 0.f) StartCoroutine(ReleaseAfter(destroyDelay));
}

void Pickup::ShowIcon(engine::Sprite* picture) {
    engine::SpriteRenderer* shown = icon.get();
    if (!shown) return;
    shown->sprite = picture;
    const engine::GameObject& holder = *shown->gameObject();
    // The loop covers each sprite renderer on the icon's object, the icon itself included, so they
    // are switched on and off together.
    for (std::size_t i = 0; i < holder.componentCount(); ++i) {
        if (auto* sprite = engine::Cast<engine::SpriteRenderer>(holder.GetComponentAt(i)))
            sprite->SetEnabled(picture != nullptr);
    }
}

engine::Routine Pickup::ReleaseAfter(float delay) {
    // Not at once even for 0: the catch handlers still read the pickup's place in this frame.
    if (delay > 0.f) {
        co_await engine::WaitForSeconds{delay};
    } else {
        co_await engine::WaitForEndOfFrame{};
    }
    Pelk::Toolkit::Pooling::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace Tolvane
