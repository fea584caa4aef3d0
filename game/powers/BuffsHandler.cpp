#include "game/powers/BuffsHandler.h"

#include <algorithm>

#include "game/powers/IBuffListener.h"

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
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->StartBuff(buff);
}

void BuffsHandler::RegisterListener(IBuffListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void BuffsHandler::UnRegisterListener(IBuffListener* listener) {
    std::erase(listeners_, listener);
}

}  // namespace Tolvane
