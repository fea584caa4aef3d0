/*
 * Copies a weapon slot into the pickup and runs the shut-and-reopen cycle. WaitForCatcherToGetAway
 * records whom to watch, and Update measures the distance to them until the box reopens.
 */
#include "game/level/WeaponBox.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Tolvane {

void WeaponBox::Setup(const WeaponSlot& weaponInside) {
    weaponDef = weaponInside.weaponDef;
    ammunitions_ = weaponInside.ammunitions;
    if (engine::Transform* holder = flavourHolder.get()) {
        for (std::size_t i = 0; i < holder->childCount(); ++i) engine::Destroy(holder->GetChild(i)->gameObject());
    }
}

void WeaponBox::WaitForCatcherToGetAway(engine::Transform* who) {
    canBeCatched = false;
    catcher = who;
}

void WeaponBox::Update() {
    if (canBeCatched || !catcher) return;
    // The comparison is strict: at the default of 4, a catcher exactly 4 units away still keeps
    // the box shut.
    if (glm::length(catcher->position() - transform()->position()) > distanceToBeCatchableAgain) {
        catcher = nullptr;
        canBeCatched = true;
    }
}

}  // namespace Tolvane
