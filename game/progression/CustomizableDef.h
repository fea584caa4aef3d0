#pragma once
// Base of the item definitions that can be owned and chosen (weapons, buffs, skins, pets, special
// attacks). The item's id is its asset name, which the saved record stores.
#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"

namespace Tolvane {

class CustomizableDef : public engine::Asset {
public:
    /// Price in coins; 0 means free, which counts as unlocked.
    std::int64_t purchaseCost = 0;

    const std::string& id() const { return name; }

    template <class V>
    void Fields(V& v) {
        v("purchaseCost", purchaseCost);
    }
};

}  // namespace Tolvane
