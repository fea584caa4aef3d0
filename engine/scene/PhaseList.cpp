/*
 * Keeps behaviours in per-type groups, while each behaviour stores its own group and index in a
 * PhaseSlot, so Remove and SetRunnable reach its entry without a search. Remove only blanks the
 * entry, which keeps the other indices valid while Run is looping; Compact closes the gaps and
 * rewrites the slots, so it must not be called from inside Run.
 */
#include "engine/scene/PhaseList.h"

#include "engine/scene/Behaviour.h"

namespace engine {

PhaseSlot& PhaseList::SlotOf(const Behaviour& b) const {
    return const_cast<Behaviour&>(b).phaseSlots_[phase_];
}

void PhaseList::Add(Behaviour& b, const TypeInfo* type, Call call) {
    auto [it, added] = groupOf_.try_emplace(type, static_cast<std::uint32_t>(groups_.size()));
    if (added) groups_.push_back({call, {}});
    Group& g = groups_[it->second];
    PhaseSlot& slot = SlotOf(b);
    slot.group = it->second;
    slot.index = static_cast<std::int32_t>(g.entries.size());
    g.entries.push_back({&b, false});
}

void PhaseList::Remove(Behaviour& b) {
    PhaseSlot& slot = SlotOf(b);
    if (slot.index < 0) return;
    groups_[slot.group].entries[static_cast<std::size_t>(slot.index)] = {nullptr, false};
    slot.index = -1;
    ++holes_;
}

void PhaseList::SetRunnable(const Behaviour& b, bool runnable) {
    const PhaseSlot& slot = SlotOf(b);
    if (slot.index >= 0)
        groups_[slot.group].entries[static_cast<std::size_t>(slot.index)].runnable = runnable;
}

void PhaseList::Run() {
    // Index loops: a hook may add behaviours (and groups). Those have not started, so they do not run
    // in this pass.
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const Call call = groups_[g].call;
        for (std::size_t i = 0; i < groups_[g].entries.size(); ++i) {
            // Copied because the hook may grow the vectors. A hole is never runnable, so its null
            // pointer is not followed.
            const Entry e = groups_[g].entries[i];
            if (e.runnable) call(*e.behaviour);
        }
    }
}

void PhaseList::Compact() {
    if (holes_ == 0) return;
    for (Group& g : groups_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < g.entries.size(); ++r) {
            Behaviour* b = g.entries[r].behaviour;
            if (!b) continue;
            // With entries A, hole, C, the last moves from index 2 to 1 and its slot must follow.
            SlotOf(*b).index = static_cast<std::int32_t>(w);
            g.entries[w++] = g.entries[r];
        }
        g.entries.resize(w);
    }
    holes_ = 0;
}

}  // namespace engine
