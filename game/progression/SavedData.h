#pragma once
// All of the player's progress, kept by SavedDataController in one JSON file written whole after every
// change. The fields are written in this order:
//
//     {"inventory":{"keys":[{"type":0,"id":""}],"values":[250]},
//      "playerSkins":{"currentId":"Hero","customizablesList":[{"id":"Hero","unlocked":true}]},
//      "petsData":{...},"weaponsData":{"currentId":"","customizablesList":[{"id":"Pistol","unlocked":true,
//      "ammunitions":0}],"selectedSpecialWeaponIndex":0},"currentWeapon":"","specialAttacksData":{...},
//      "buffsData":{...},"vibrationEnabled":true,"audioEnabled":false,"joystickEnabled":false}
//
// (without the line breaks). The inventory keys' "type" is the category number of SavedDataTUCategory.
#include <string>

#include "game/progression/CustomizablesData.h"
#include "game/progression/SavedDataTUType.h"

namespace Tolvane {

struct SavedData {
    /// Coins (CURRENCY), player level (LEVEL_IDX) and best score (BEST_SCORE_DEFAULT).
    SavedDataInventory inventory;
    PlayerSkinsData playerSkins;
    PetsData petsData;
    WeaponsData weaponsData;
    /// Not used by the game; kept in the file. It has no null value and is written as "".
    std::string currentWeapon;
    SpecialAttacksData specialAttacksData;
    BuffsData buffsData;
    bool vibrationEnabled = true;
    /// A new record starts with sound off.
    bool audioEnabled = false;
    /// Whether the on-screen joystick is shown.
    bool joystickEnabled = false;

    template <class V>
    void Fields(V& v) {
        v("inventory", inventory);
        v("playerSkins", playerSkins);
        v("petsData", petsData);
        v("weaponsData", weaponsData);
        v("currentWeapon", currentWeapon);
        v("specialAttacksData", specialAttacksData);
        v("buffsData", buffsData);
        v("vibrationEnabled", vibrationEnabled);
        v("audioEnabled", audioEnabled);
        v("joystickEnabled", joystickEnabled);
    }
};

}  // namespace Tolvane
