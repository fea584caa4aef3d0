#pragma once
// Base of the item definitions that can be owned and chosen (weapons, buffs, skins, pets, special
// attacks). The item's id is its asset name, which the saved record stores.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/ui/Sprite.h"

namespace Tolvane {

class CustomizableDef : public engine::Asset {
public:
    /// Price in coins; 0 means free, which counts as unlocked.
    std::int64_t purchaseCost = 0;
    /// The item's picture (optional): its icon over pickups in play.
    engine::Ref<engine::Sprite> thumbnail;

    const std::string& id() const { return name; }

    template <class V>
    void Fields(V& v) {
        v("purchaseCost", purchaseCost);
        v("thumbnail", thumbnail);
    }
};

}  // namespace Tolvane
