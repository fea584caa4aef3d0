/*
 * Picks a skin and weapons from the meta definition by position and unlock level alone, and hands
 * them to the core controller.
 */
#include "app/DefaultLoadout.h"

#include <vector>

#include "game/core/MetaDef.h"
#include "game/flow/CoreController.h"
#include "game/progression/PlayerSkinDef.h"
#include "game/progression/WeaponDef.h"

namespace app {

void ApplyDefaultLoadout(Tolvane::CoreController& core, const Tolvane::MetaDef& meta, std::int64_t levelIdx) {
    if (!meta.playerSkins.empty()) core.SetPlayerSkin(meta.playerSkins.front().get());
    Tolvane::WeaponDef* base = meta.weapons.empty() ? nullptr : meta.weapons.front().get();
    std::vector<engine::Ref<Tolvane::WeaponDef>> unlocked;
    // Entry 0 is already the base weapon. The bound is inclusive: for levelIdx 3, unlock level 3
    // is in and 4 is out.
    for (std::size_t i = 1; i < meta.weapons.size(); ++i) {
        if (meta.weapons[i] && meta.weapons[i]->GetUnlockLevel() <= levelIdx)
            unlocked.push_back(meta.weapons[i]);
    }
    core.SetUnlockedWeaponsDef(base, std::move(unlocked), nullptr);
}

}  // namespace app
