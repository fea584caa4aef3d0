#pragma once
// Base of the core game's components. CoreDef() returns the cached definition, or finds it on the
// nearest CoreDefProvider among this object and its ancestors; with none it logs
// "CoreBehaviour should be a child of its CoreDefProvider" and returns null, retrying on the next call.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class CoreDef;

class CoreBehaviour : public engine::Behaviour {
public:
    CoreBehaviour() = default;
    CoreBehaviour(const CoreBehaviour& other) = default;

    class CoreDef* CoreDef();

    template <class V>
    void Fields(V& v) {
        v("coreDef", coreDef_);
    }

private:
    engine::Ref<class CoreDef> coreDef_;
};

}  // namespace Tolvane
