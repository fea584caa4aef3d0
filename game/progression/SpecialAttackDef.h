#pragma once
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

/// A special attack the character releases when the finger lifts.
class SpecialAttackDef : public CustomizableDef {
public:
    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
    }
};

}  // namespace Tolvane
