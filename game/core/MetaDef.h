#pragma once
// The meta game's item catalogue, in authored order.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace Tolvane {

class BuffDef;
class PetDef;
class Player;
class PlayerSkinDef;
class SpecialAttackDef;
class WeaponDef;

class MetaDef : public engine::Asset {
public:
    std::vector<engine::Ref<PlayerSkinDef>> playerSkins;
    /// Shown only by the debug menu.
    std::vector<engine::Ref<Player>> CMPlayerTemplates;
    std::vector<engine::Ref<PetDef>> pets;
    std::vector<engine::Ref<WeaponDef>> weapons;
    /// Shown only by the debug menu.
    std::vector<engine::Ref<WeaponDef>> CMWeaponsTemplates;
    std::vector<engine::Ref<SpecialAttackDef>> specialAttacks;
    std::vector<engine::Ref<BuffDef>> buffs;

    template <class V>
    void Fields(V& v) {
        v("playerSkins", playerSkins);
        v("CMPlayerTemplates", CMPlayerTemplates);
        v("pets", pets);
        v("weapons", weapons);
        v("CMWeaponsTemplates", CMWeaponsTemplates);
        v("specialAttacks", specialAttacks);
        v("buffs", buffs);
    }
};

}  // namespace Tolvane
