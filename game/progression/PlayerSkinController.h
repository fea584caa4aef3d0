#pragma once
// The character skins: MetaDef.playerSkins against the record's playerSkins. With the flag
// "Select_Character_At_Launch" on, no skin is chosen automatically: the player picks the first one.
#include "game/core/MetaDef.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/PlayerSkinDef.h"

namespace Tolvane {

class PlayerSkinController final : public CustomizableController<PlayerSkinDef, PlayerSkinData> {
public:
    PlayerSkinController(SavedDataController* saved, MetaDef* meta, ApplyDelegate apply, PayDelegate pay);

    /// The generic default (unlock and choose the first skin) only while "Select_Character_At_Launch" is off.
    void SetDefault() override;
};

}  // namespace Tolvane
