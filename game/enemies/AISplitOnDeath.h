#pragma once
// An enemy that splits into smaller ones when it dies.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class CoreController;

class AISplitOnDeath final : public engine::Behaviour {
public:
    engine::Ref<CoreController> coreController;

    void Setup(CoreController* core) { coreController = core; }
};

}  // namespace Tolvane
