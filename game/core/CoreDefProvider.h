#pragma once
// Sits at the root of the core game's objects and hands their CoreDef to the core components below.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/core/CoreDef.h"

namespace Tolvane {

class CoreDefProvider final : public engine::Behaviour {
public:
    engine::Ref<CoreDef> coreDef;

    template <class V>
    void Fields(V& v) {
        v("coreDef", coreDef);
    }
};

}  // namespace Tolvane
