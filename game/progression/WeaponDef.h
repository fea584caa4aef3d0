/*
 * Extends the common item definition with a weapon's template, unlock level and ammunition
 * numbers.
 */
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

class Weapon;

/// A weapon the character can carry: its template and ammunition rules.
class WeaponDef : public CustomizableDef {
public:
    engine::Ref<Weapon> template_;
    // Compared with the number of levels won, so the default is reached at the tenth win.
    std::int64_t unlockAfterLevel = 10;
    std::int32_t spawnAmmunitions = 0;
    std::int32_t maxAmmunitions = 0;

    std::int64_t GetUnlockLevel() const { return unlockAfterLevel; }
    engine::Sprite* GetThumbnail() const { return thumbnail.get(); }

    template <class V>
    void Fields(V& v) {
        // This Fields hides the base's, so without the call purchaseCost and thumbnail would not
        // be visited.
        CustomizableDef::Fields(v);
        v("template", template_);
        v("unlockAfterLevel", unlockAfterLevel);
        v("spawnAmmunitions", spawnAmmunitions);
        v("maxAmmunitions", maxAmmunitions);
    }
};

}  // namespace Tolvane
