/*
 * Runs the buff list held in shared data and passes each start and stop on to the listeners.
 * StartBuff adds entries, Update counts them down and collects the expired ones, and EndBuff does
 * the removal for both Update and ClearBuffs. Listeners and event handlers may change the lists
 * while being called, so those loops go by index and entries are looked up again afterwards.
 */
#include "game/powers/BuffsHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/powers/IBuffListener.h"

namespace Tolvane {

namespace {

std::string NameOf(const BuffDef* buff) { return buff ? buff->name : std::string("<none>"); }

}  // namespace

void BuffsHandler::Setup(std::shared_ptr<PendingBuffData> pendingData) {
    // Shared with the caller, so changes to the running buffs show in its data too. The pointer is
    // never left null, and the other methods use it unchecked.
    pendingData_ = pendingData ? std::move(pendingData) : std::make_shared<PendingBuffData>();
}

// The result points into the list and is void once a buff is added or removed.
PendingBuff* BuffsHandler::Find(const BuffDef* buff) {
    for (PendingBuff& p : pendingData_->pendingBuffs) {
        if (p.buff.get() == buff) return &p;
    }
    return nullptr;
}

void BuffsHandler::Go() {
    updateTimes_ = true;
    // By index: a listener may start or end buffs.
    for (std::size_t b = 0; b < pendingData_->pendingBuffs.size(); ++b) {
        BuffDef* buff = pendingData_->pendingBuffs[b].buff.get();
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->StartBuff(buff);
    }
}

void BuffsHandler::StartBuff(BuffDef* buff, engine::Transform* pickup) {
    if (!buff) return;
    if (PendingBuff* running = Find(buff)) {
        engine::Log::Info("Buff " + NameOf(buff) + " restarted", this);
        OnBuffRestarted.Invoke(*running, pickup);
    } else {
        pendingData_->pendingBuffs.push_back({buff, 0.f});
        // The buff is already listed at this point, with 0 s left until the last line of the
        // method. If a listener ends it here, the later lookups find nothing, so neither
        // OnBuffStarted nor the duration is applied.
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->StartBuff(buff);
        engine::Log::Info("Buff " + NameOf(buff) + " started", this);
        OnPendingBuffsUpdated.Invoke();
        if (PendingBuff* started = Find(buff)) OnBuffStarted.Invoke(*started, pickup);
    }
    // Looked up again: the handlers may have started or ended buffs.
    if (PendingBuff* p = Find(buff)) p->remaingTime = buff->duration;
}

void BuffsHandler::EndBuff(const PendingBuff& pending) {
    // A copy: `pending` may be the entry that is removed.
    const engine::Ref<BuffDef> buff = pending.buff;
    engine::Log::Info("Buff " + NameOf(buff.get()) + " ended", this);
    std::vector<PendingBuff>& running = pendingData_->pendingBuffs;
    const auto it = std::find_if(running.begin(), running.end(),
                                 [&buff](const PendingBuff& p) { return p.buff == buff; });
    // Removed before the listeners are told, so they see a list without the buff.
    if (it != running.end()) running.erase(it);
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->StopBuff(buff.get());
    OnPendingBuffsUpdated.Invoke();
}

void BuffsHandler::ClearBuffs() {
    // Works on a copy because EndBuff erases from the live list.
    endedBuffs_ = pendingData_->pendingBuffs;
    for (std::size_t i = 0; i < endedBuffs_.size(); ++i) EndBuff(endedBuffs_[i]);
    endedBuffs_.clear();
}

void BuffsHandler::Update() {
    if (!updateTimes_) return;
    endedBuffs_.clear();
    const float dt = engine::Time::deltaTime();
    for (PendingBuff& p : pendingData_->pendingBuffs) {
        p.remaingTime -= dt;
        // Only collected here, since erasing would break the loop over the same list. A buff with
        // 0.01 s left in a 0.016 s frame drops to -0.006 and ends now.
        if (p.remaingTime <= 0.f) endedBuffs_.push_back(p);
    }
    // By index: a listener may end more buffs.
    for (std::size_t i = 0; i < endedBuffs_.size(); ++i) EndBuff(endedBuffs_[i]);
}

void BuffsHandler::RegisterListener(IBuffListener* listener) {
    // A listener entered twice would get each start and stop twice.
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    // Before the countdown starts nothing is passed on, as Go will tell every listener itself.
    if (!updateTimes_) return;
    for (std::size_t b = 0; b < pendingData_->pendingBuffs.size(); ++b)
        listener->StartBuff(pendingData_->pendingBuffs[b].buff.get());
}

void BuffsHandler::UnRegisterListener(IBuffListener* listener) { std::erase(listeners_, listener); }

}  // namespace Tolvane
