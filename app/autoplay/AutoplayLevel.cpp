/*
 * Puts a fresh saved record at the requested level in place of the current one, then has the
 * weapon and buff controllers unlock against it.
 */
#include "app/autoplay/AutoplayLevel.h"

#include "engine/scene/GameObject.h"
#include "game/flow/AppController.h"
#include "game/progression/BuffsController.h"
#include "game/progression/SavedData.h"
#include "game/progression/SavedDataController.h"
#include "game/progression/WeaponController.h"

namespace app {

bool StartFromLevel(engine::GameObject& scene, std::int64_t level) {
    Tolvane::AppController* app = scene.GetComponentInChildren<Tolvane::AppController>();
    Tolvane::SavedDataController* saved = app ? app->savedDataController.get() : nullptr;
    if (!saved) return false;
    Tolvane::SavedData record = saved->GetInitialData();
    record.inventory.SetCount(Tolvane::SavedDataTUType::LEVEL_IDX, level);
    saved->SetSavedData(std::move(record));
    saved->SaveData();
    // The unlock calls come after the record is stored, so they meet the new level and not the one
    // it replaced.
    app->WeaponController().TryUnlockWeapon();
    app->BuffsController().TryUnlockBuff();
    return true;
}

}  // namespace app
