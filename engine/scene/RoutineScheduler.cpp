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
        if (!task->finished) Finish(*task);
        delete task;
    }
    for (RoutineTask* task : free_) delete task;
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    RoutineTask* task;
    if (!free_.empty()) {
        task = free_.back();
        free_.pop_back();
        *task = RoutineTask{};
    } else {
        task = new RoutineTask();
    }
    task->owner = &owner;
    task->id = nextId_++;
    task->top = routine.Release();
    task->current = task->top;
    task->top.promise().task = task;
    task->serial = s_serial;
    tasks_.push_back(task);
    ++owner.routineCount_;
    const Coroutine handle{task->id};
    Resume(*task);
    Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.stopped || task.finished) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Destroy the chain from the innermost waiting routine outwards.
    Routine::Handle h = task.current;
    while (h) {
        const Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    task.current = nullptr;
    task.top = nullptr;
    if (task.owner) --task.owner->routineCount_;
    task.owner = nullptr;
    task.finished = true;
    dirty_ = true;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (RoutineTask* task : tasks_) {
        if (task->id != id || task->finished) continue;
        if (task->running) {
            task->stopped = true;
        } else {
            Finish(*task);
        }
        break;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.owner != &owner || task.finished) continue;
        if (task.running) {
            task.stopped = true;
        } else {
            Finish(task);
        }
    }
    Compact();
}

template <class Ready>
void RoutineScheduler::RunPass(Ready ready) {
    const std::uint64_t serial = ++s_serial;
    ++passDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.running || task.serial >= serial || !ready(task)) continue;
        Resume(task);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::RunFramePass() {
    const double time = Time::timeAsDouble();
    const double unscaled = Time::unscaledTimeAsDouble();
    const std::int64_t frame = Time::frameCount();
    RunPass([&](const RoutineTask& t) {
        switch (t.wait) {
            case WaitKind::Seconds: return time >= t.until;
            case WaitKind::SecondsRealtime: return unscaled >= t.until;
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
    if (passDepth_ > 0 || !dirty_) return;
    dirty_ = false;
    auto end = std::remove_if(tasks_.begin(), tasks_.end(), [this](RoutineTask* t) {
        if (!t->finished || t->running) return false;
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
