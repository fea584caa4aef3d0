/*
 * Handles the memory, nesting and suspension of routines. Awaiting a routine links its frame to
 * the awaiting one and jumps into it; when it ends, FinalAwaiter frees the frame and jumps back to
 * the parent, or marks the task finished if there is none. The wait awaitables only record a
 * condition on the task, which the scheduler tests later, so the promise's task must be set before
 * the body runs.
 */
#include "engine/scene/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SlabAllocator.h"
#include "engine/core/Time.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {
namespace {

// Coroutine frames are recycled per 64-byte size class so that starting routines in play does not
// reach the heap once warm.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 32;

std::array<std::vector<void*>, kClassCount>& FreeFrames() {
    static std::array<std::vector<void*>, kClassCount> frames;
    return frames;
}

// Rounds up to whole classes: 1 to 64 bytes give 0, 65 gives 1, and 2048 gives 31, the last class
// that is recycled.
std::size_t SizeClass(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t k = SizeClass(size);
    if (!detail::kRecycleMemory || k >= kClassCount) return ::operator new(size);
    auto& list = FreeFrames()[k];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    // Allocates the full class size, since a later frame of a different size in the same class may
    // reuse the block.
    return ::operator new((k + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t k = SizeClass(size);
    if (!detail::kRecycleMemory || k >= kClassCount) {
        ::operator delete(p);
        return;
    }
    FreeFrames()[k].push_back(p);
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("Unhandled exception in a routine");
    std::terminate();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineTask* task = p.task;
    // Task and parent are read before destroy, which frees the promise holding them.
    const Handle parent = p.parent;
    h.destroy();
    if (parent) {
        task->current = parent;
        return parent;
    }
    task->current = nullptr;
    task->top = nullptr;
    task->finished = true;
    return std::noop_coroutine();
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
    // Release empties the awaited Routine, so its destructor does not destroy a frame that
    // FinalAwaiter or the scheduler will destroy.
    Handle child = Release();
    child.promise().parent = awaiting;
    child.promise().task = awaiting.promise().task;
    child.promise().task->current = child;
    return child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().task->SetWait(WaitKind::Seconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().task->SetWait(WaitKind::SecondsRealtime, Time::unscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    // The 0.0 is not read for this kind; the pass compares the frame number that SetWait stores.
    h.promise().task->SetWait(WaitKind::NextFrame, 0.0);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().task->SetWait(WaitKind::EndOfFrame, 0.0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().task->SetWait(WaitKind::FixedUpdate, 0.0);
}

}  // namespace engine
