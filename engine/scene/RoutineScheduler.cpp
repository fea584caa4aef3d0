/*
 * Drives each task from one wait to the next. Start runs a routine at once up to its first wait,
 * and the passes later resume the tasks whose wait is over, in start order. A task that ends or is
 * stopped goes through Finish, which frees its frames and unlinks it from its owner, but it stays
 * in tasks_ until Compact moves it to the free list. Pass serials, drawn from one counter shared
 * by all schedulers, keep a wait from ending in the pass that set it.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace engine {

void RoutineTask::SetWait(WaitKind kind, double untilTime) {
    wait = kind;
    until = untilTime;
    frame = Time::frameCount();
    serial = RoutineScheduler::CurrentSerial();
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineTask* task : tasks_) {
        // Owners are gone by now: only the coroutine frames are left to free.
        task->owner = nullptr;
        if (!task->finished) Finish(*task);
    }
    // slots_ holds every task once, including those that are also in tasks_ or free_, so this is
    // the one place that deletes them.
    for (RoutineTask* task : slots_) delete task;
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    RoutineTask* task;
    if (!free_.empty()) {
        task = free_.back();
        free_.pop_back();
        const std::uint32_t slot = task->slot;
        const std::uint32_t use = task->use;
        *task = RoutineTask{};
        task->slot = slot;
        // A new use count makes handles to the slot's earlier routine fail the check in Stop.
        task->use = use + 1;
    } else {
        task = new RoutineTask();
        task->slot = static_cast<std::uint32_t>(slots_.size());
        task->use = 1;
        slots_.push_back(task);
    }
    task->owner = &owner;
    task->nextOfOwner = owner.routines_;
    if (owner.routines_) owner.routines_->prevOfOwner = task;
    owner.routines_ = task;
    task->top = routine.Release();
    task->current = task->top;
    task->top.promise().task = task;
    task->serial = s_serial;
    tasks_.push_back(task);
    // Use count in the high half, slot in the low half: use 2 of slot 5 gives 0x200000005.
    // Counting uses from 1 keeps the first handle of slot 0 from being id 0, which means no
    // routine.
    const Coroutine handle{(static_cast<std::uint64_t>(task->use) << 32) | task->slot};
    Resume(*task);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    // Returns at the next wait or at the end of the outermost routine. The body may call Start or
    // Stop meanwhile, even on its own task.
    task.current.resume();
    task.running = false;
    if (task.stopped || task.finished) Finish(task);
}

void RoutineScheduler::Unlink(RoutineTask& task) {
    Behaviour* owner = task.owner;
    if (!owner) return;
    if (task.prevOfOwner) {
        task.prevOfOwner->nextOfOwner = task.nextOfOwner;
    } else {
        owner->routines_ = task.nextOfOwner;
    }
    if (task.nextOfOwner) task.nextOfOwner->prevOfOwner = task.prevOfOwner;
    task.prevOfOwner = task.nextOfOwner = nullptr;
    task.owner = nullptr;
}

// For a routine that ran to its end, FinalAwaiter has already freed the frames and cleared
// current, so only the unlinking and the flags are left.
void RoutineScheduler::Finish(RoutineTask& task) {
    // Destroy the chain from the innermost waiting routine outwards.
    Routine::Handle h = task.current;
    while (h) {
        // Read first, because destroy frees the promise that holds the parent.
        const Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    task.current = nullptr;
    task.top = nullptr;
    Unlink(task);
    task.finished = true;
    dirty_ = true;
}

void RoutineScheduler::StopTask(RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        // A coroutine must not be destroyed while it runs, so this only leaves a mark; Resume
        // finishes the task when control comes back.
        task.stopped = true;
    } else {
        Finish(task);
    }
}

void RoutineScheduler::Stop(const Behaviour& owner, const Coroutine& handle) {
    const auto slot = static_cast<std::uint32_t>(handle.id & 0xFFFFFFFFu);
    const auto use = static_cast<std::uint32_t>(handle.id >> 32);
    if (slot >= slots_.size()) return;
    RoutineTask& task = *slots_[slot];
    if (task.use != use || task.owner != &owner) return;
    StopTask(task);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    for (RoutineTask* task = owner.routines_; task;) {
        // Read before StopTask, which may unlink the task and clear its links.
        RoutineTask* next = task->nextOfOwner;
        StopTask(*task);
        task = next;
    }
}

template <class Ready>
void RoutineScheduler::RunPass(Ready ready) {
    const std::uint64_t serial = ++s_serial;
    ++passDepth_;
    // Routines started during the pass are appended past this count and wait for a later one.
    // Indexing is needed because appending may move the vector's storage.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        // A wait set in pass 7 carries serial 7 and can end from pass 8 on. The test also covers a
        // nested pass, whose waits carry a higher serial than the outer one.
        if (task.finished || task.running || task.serial >= serial || !ready(task)) continue;
        Resume(task);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunFramePass() {
    // Times are read once, so every task in the pass is tested against the same moment.
    const double time = Time::timeAsDouble();
    const double unscaled = Time::unscaledTimeAsDouble();
    const std::int64_t frame = Time::frameCount();
    RunPass([&](const RoutineTask& t) {
        switch (t.wait) {
            case WaitKind::Seconds: return time >= t.until;
            case WaitKind::SecondsRealtime: return unscaled >= t.until;
            // A wait set in frame 10 ends in frame 11 at the earliest, even if another pass runs
            // within frame 10.
            case WaitKind::NextFrame: return frame > t.frame;
            default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFramePass() {
    RunPass([](const RoutineTask& t) { return t.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::RunFixedPass() {
    RunPass([](const RoutineTask& t) { return t.wait == WaitKind::FixedUpdate; });
}

void RoutineScheduler::Compact() {
    // A nested pass must not shift tasks_ under the outer loop's index; the outermost pass cleans
    // up for both.
    if (passDepth_ > 0 || !dirty_) return;
    dirty_ = false;
    auto end = std::remove_if(tasks_.begin(), tasks_.end(), [this](RoutineTask* t) {
        if (!t->finished || t->running) return false;
        // Recycled only on leaving tasks_; reused any earlier, the task would be listed twice.
        free_.push_back(t);
        return true;
    });
    tasks_.erase(end, tasks_.end());
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const RoutineTask* t) { return !t->finished; }));
}

}  // namespace engine
