/*
 * Puts a fresh saved record, set to the asked level, into the application controller and then has
 * the weapon and buff controllers make their unlock attempts, in that order.
 */
#include "app/AutoplayLevel.h"

#include "engine/scene/GameObject.h"
#include "game/flow/AppController.h"
#include "game/progression/BuffsController.h"
#include "game/progression/SavedData.h"
#include "game/progression/SavedDataController.h"
#include "game/progression/WeaponController.h"

namespace app {

bool StartFromLevelInMemory(engine::GameObject& scene, std::int64_t level) {
    Tolvane::AppController* app = scene.GetComponentInChildren<Tolvane::AppController>();
    if (!app) return false;
    // A saved data controller already present is reused and one is added only when missing, so the
    // reference taken next has an object behind it.
    if (!app->savedDataController) app->savedDataController = scene.AddComponent<Tolvane::SavedDataController>();
    Tolvane::SavedDataController& saved = *app->savedDataController;
    // Without a path the controller keeps the record in memory and writes nothing.
    saved.dataPath.clear();
    Tolvane::SavedData record = saved.GetInitialData();
    record.inventory.SetCount(Tolvane::SavedDataTUType::LEVEL_IDX, level);
    saved.SetSavedData(std::move(record));
    app->WeaponController().TryUnlockWeapon();
    app->BuffsController().TryUnlockBuff();
    return true;
}

}  // namespace app
