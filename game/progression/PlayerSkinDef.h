#pragma once
#include "engine/core/Ref.h"
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

class Player;

/// A character skin: the player template copied as the character.
class PlayerSkinDef : public CustomizableDef {
public:
    engine::Ref<Player> template_;

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("template", template_);
    }
};

}  // namespace Tolvane
