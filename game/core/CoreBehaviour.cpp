#include "game/core/CoreBehaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDefProvider.h"

namespace Tolvane {

class CoreDef* CoreBehaviour::CoreDef() {
    if (coreDef_) return coreDef_.get();
    // Inactive ancestors count too: pooled and parked objects still belong to the core game.
    if (auto* provider = gameObject() ? gameObject()->GetComponentInParent<CoreDefProvider>(true) : nullptr) {
        coreDef_ = provider->coreDef;
        return coreDef_.get();
    }
    engine::Log::Warning("CoreBehaviour should be a child of its CoreDefProvider", this);
    return nullptr;
}

}  // namespace Tolvane
