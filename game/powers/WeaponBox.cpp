/*
 * Fills a pickup with a weapon and its ammunition, and keeps it shut while the character it waits
 * for is near. WaitForCatcherToGetAway and Update share `catcher` and `canBeCatched` for that
 * wait. OnEnable drops an earlier wait, so a new one has to be started after activation.
 */
#include "game/powers/WeaponBox.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/player/Weapon.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

void WeaponBox::Awake() {
    // Set before the base Awake, so that it already sees the weapon type.
    type = PickupType::PT_WEAPON;
    Pickup::Awake();
}

void WeaponBox::OnEnable() {
    Pickup::OnEnable();
    catcher = nullptr;
    SetOpen(true);
}

void WeaponBox::Setup(const WeaponSlot& weaponInside) {
    weaponDef = weaponInside.weaponDef;
    ammunitions_ = weaponInside.ammunitions;
    ShowIcon(weaponDef ? weaponDef->GetThumbnail() : nullptr);
    engine::Transform* holder = flavourHolder.get();
    if (!holder) return;
    for (std::size_t i = 0; i < holder->childCount(); ++i) engine::Destroy(holder->GetChild(i)->gameObject());
    const Weapon* weapon = weaponDef ? weaponDef->template_.get() : nullptr;
    if (engine::GameObject* flavour = weapon ? weapon->weaponBoxFlavourTemplate.get() : nullptr) {
        engine::Instantiate(*flavour, holder);
    }
}

void WeaponBox::WaitForCatcherToGetAway(engine::Transform* who) {
    SetOpen(false);
    canBeCatched = false;
    catcher = who;
}

void WeaponBox::Update() {
    if (canBeCatched || !catcher) return;
    // Strictly greater: with a distance of 4 the box stays shut at exactly 4 units and opens at
    // 4.1. Height counts too.
    if (glm::length(catcher->position() - transform()->position()) > distanceToBeCatchableAgain) {
        catcher = nullptr;
        canBeCatched = true;
        SetOpen(true);
    }
}

void WeaponBox::SetOpen(bool open) {
    if (engine::Animator* a = anim.get()) a->SetBool("IsOpen", open);
}

}  // namespace Tolvane
