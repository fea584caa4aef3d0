#pragma once
#include "game/progression/CustomizableDef.h"

namespace Tolvane {

/// A special attack the character releases when the finger lifts: a wave that grows from the character
/// to a final radius set by its charge.
class SpecialAttackDef : public CustomizableDef {
public:
    /// Final radius of the wave at charge 0 and at full charge, world units.
    float minRadius = 1.f;
    float maxRadius = 1.f;
    /// World units per second of a full-charge wave; every wave lasts maxRadius / growSpeed seconds.
    float growSpeed = 1.f;

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("minRadius", minRadius);
        v("maxRadius", maxRadius);
        v("growSpeed", growSpeed);
    }
};

}  // namespace Tolvane
