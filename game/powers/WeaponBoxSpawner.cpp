/*
 * Turns a weapon slot into an active box: Spawn builds the slot from a weapon definition and hands
 * it to the static SpawnAt, which takes any slot and position.
 */
#include "game/powers/WeaponBoxSpawner.h"

#include "engine/scene/GameObject.h"
#include "game/powers/WeaponBox.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {

WeaponBox* WeaponBoxSpawner::Spawn(CoreController* core, WeaponBox* weaponBoxTemplate,
                                   WeaponDef* weaponInside) {
    // A null weapon gives a slot with 0 ammunition, and a box is still made.
    const WeaponSlot slot{weaponInside, weaponInside ? weaponInside->spawnAmmunitions : 0};
    return SpawnAt(core, transform(), transform()->position(), weaponBoxTemplate, slot);
}

WeaponBox* WeaponBoxSpawner::SpawnAt(CoreController* /*core*/, engine::Transform* parent,
                                     const engine::Vector3& position, WeaponBox* weaponBoxTemplate,
                                     const WeaponSlot& weaponInside) {
    if (!weaponBoxTemplate) return nullptr;
    WeaponBox* box = Pelk::Toolkit::Pooling::PoolsManager::InstantiateTemplate(
        weaponBoxTemplate, parent, engine::Vec3::zero, engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
    if (!box) return nullptr;
    box->transform()->SetPosition(position);
    box->Setup(weaponInside);
    // Activation clears the catcher and opens the box, so a wait can only be started on the
    // returned box.
    box->gameObject()->SetActive(true);
    return box;
}

}  // namespace Tolvane
