#pragma once
// The character's running buffs, their countdown, and the listeners that apply them (the character, the
// pickups controller, the pet).
//
// StartBuff on a buff that is not running appends it, tells every listener (registration order), logs
// "Buff <name> started", raises OnPendingBuffsUpdated and then OnBuffStarted; on a running buff it logs
// "Buff <name> restarted" and raises OnBuffRestarted only. Either way the buff then gets its full duration
// back (a restart resets the time, it does not add), so the event handlers still see the time left before.
// Two assets of one type are two buffs and run side by side.
//
// While UpdateTimes is on (from Go until the character dies or wins) every frame takes its scaled time off
// each running buff; those at 0 or less end that frame, in start order: "Buff <name> ended", removed,
// every listener told, OnPendingBuffsUpdated. Go re-applies the running buffs to every listener, so buffs
// carried over from the previous level act on the new level's objects; a listener registered while the
// countdown runs is told the running buffs at once.
//
// The events pass the PendingBuff entry, valid for the call only, and the caught pickup's transform (null
// when there is none).
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/PendingBuffData.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class IBuffListener;

class BuffsHandler final : public engine::Behaviour {
public:
    engine::Event<const PendingBuff&, engine::Transform*> OnBuffStarted;
    engine::Event<const PendingBuff&, engine::Transform*> OnBuffRestarted;
    engine::Event<> OnPendingBuffsUpdated;

    BuffsHandler() = default;
    /// A copy starts with no listeners and no data: both belong to the running character.
    BuffsHandler(const BuffsHandler& other) : engine::Behaviour(other) {}

    /// Takes `pendingData`, or a new empty one when null.
    void Setup(std::shared_ptr<PendingBuffData> pendingData);
    /// Starts the countdown and re-applies the running buffs to every listener.
    void Go();
    /// Starts or restarts `buff`; `pickup` is the caught pickup's transform (may be null).
    void StartBuff(BuffDef* buff, engine::Transform* pickup);
    /// Stops the running buff of `pending`'s definition.
    void EndBuff(const PendingBuff& pending);
    /// Stops every running buff, in start order.
    void ClearBuffs();
    /// Adds a listener once (again: nothing). While the countdown runs it is told the running buffs at
    /// once. A listener must unregister before it goes.
    void RegisterListener(IBuffListener* listener);
    void UnRegisterListener(IBuffListener* listener);

    PendingBuffData* PendingData() const { return pendingData_.get(); }
    bool UpdateTimes() const { return updateTimes_; }
    void SetUpdateTimes(bool update) { updateTimes_ = update; }

    void Update() override;

private:
    PendingBuff* Find(const BuffDef* buff);

    std::shared_ptr<PendingBuffData> pendingData_ = std::make_shared<PendingBuffData>();
    std::vector<IBuffListener*> listeners_;
    /// Buffs that end in the current frame; keeps its room from frame to frame.
    std::vector<PendingBuff> endedBuffs_;
    bool updateTimes_ = false;
};

}  // namespace Tolvane
