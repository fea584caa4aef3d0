#pragma once
// The character's running buffs and the listeners that apply them.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/powers/PendingBuffData.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class IBuffListener;

class BuffsHandler : public engine::Behaviour {
public:
    BuffsHandler() = default;
    /// A copy starts with no listeners and no data: both belong to the running character.
    BuffsHandler(const BuffsHandler& other) : engine::Behaviour(other) {}

    /// Takes `pendingData`, or a new empty one when null.
    void Setup(std::shared_ptr<PendingBuffData> pendingData);
    /// Starts the countdown (play started).
    void Go() { updateTimes_ = true; }
    /// Starts or restarts `buff`; `pickup` is the caught pickup's transform (may be null). A buff that was
    /// not running is told to every listener, in registration order.
    void StartBuff(BuffDef* buff, engine::Transform* pickup);
    /// Adds a listener once; registering it again does nothing. Listeners must unregister before they go.
    void RegisterListener(IBuffListener* listener);
    void UnRegisterListener(IBuffListener* listener);

    PendingBuffData* PendingData() const { return pendingData_.get(); }
    bool UpdateTimes() const { return updateTimes_; }
    void SetUpdateTimes(bool update) { updateTimes_ = update; }

private:
    std::shared_ptr<PendingBuffData> pendingData_;
    std::vector<IBuffListener*> listeners_;
    bool updateTimes_ = false;
};

}  // namespace Tolvane
