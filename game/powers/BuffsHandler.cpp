#include "game/powers/BuffsHandler.h"

namespace Tolvane {

void BuffsHandler::Setup(std::shared_ptr<PendingBuffData> pendingData) {
    pendingData_ = pendingData ? std::move(pendingData) : std::make_shared<PendingBuffData>();
}

void BuffsHandler::StartBuff(BuffDef* buff, engine::Transform* /*pickup*/) {
    if (!buff || !pendingData_) return;
    for (PendingBuff& p : pendingData_->pendingBuffs) {
        if (p.buff.get() == buff) return;
    }
    pendingData_->pendingBuffs.push_back({buff, 0.f});
}

}  // namespace Tolvane
