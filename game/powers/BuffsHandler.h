#pragma once
// The character's running buffs.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/powers/PendingBuffData.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class BuffsHandler : public engine::Behaviour {
public:
    /// Takes `pendingData`, or a new empty one when null.
    void Setup(std::shared_ptr<PendingBuffData> pendingData);
    /// Starts the countdown (play started).
    void Go() { updateTimes_ = true; }
    /// Starts or restarts `buff`; `pickup` is the caught pickup's transform (may be null).
    void StartBuff(BuffDef* buff, engine::Transform* pickup);

    PendingBuffData* PendingData() const { return pendingData_.get(); }
    bool UpdateTimes() const { return updateTimes_; }

private:
    std::shared_ptr<PendingBuffData> pendingData_;
    bool updateTimes_ = false;
};

}  // namespace Tolvane
