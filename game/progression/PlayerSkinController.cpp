/*
 * Supplies the generic item controller with the skin definitions and their saved collection, and
 * holds back its automatic default choice while a flag is on.
 */
#include "game/progression/PlayerSkinController.h"

namespace Tolvane {

PlayerSkinController::PlayerSkinController(SavedDataController* saved, MetaDef* meta, ApplyDelegate apply,
                                           PayDelegate pay)
    : CustomizableController(
          saved, [meta = engine::Ref<MetaDef>(meta)] { return meta ? meta->playerSkins : DefList{}; },
          [](SavedData& data) -> Collection& { return data.playerSkins; }, std::move(apply), std::move(pay)) {
}

void PlayerSkinController::SetDefault() {
    // Without a flags controller in the scene the flag reads as off, so the default is applied.
    if (!IsFeatureOn(ABFeatures::FEAT_SELECT_CHARACTER_AT_LAUNCH)) CustomizableController::SetDefault();
}

}  // namespace Tolvane
