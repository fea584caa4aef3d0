#pragma once
// Runs the routines of one World: one task per started routine, kept in start order, resumed by the
// World's frame passes. Tasks are recycled; a Coroutine handle names its task's slot and use count, so a
// stale handle stops nothing. Each behaviour links its own tasks, so stopping them visits only those.
// Finished tasks leave the start-order list at the end of the next pass, once for all of them.
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

struct RoutineTask {
    Behaviour* owner = nullptr;
    // The owner's other tasks.
    RoutineTask* prevOfOwner = nullptr;
    RoutineTask* nextOfOwner = nullptr;
    Routine::Handle top;
    /// Innermost routine of the chain (the one that is waiting).
    Routine::Handle current;
    std::uint32_t slot = 0;
    std::uint32_t use = 0;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::uint64_t serial = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;

    void SetWait(WaitKind kind, double untilTime);
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Coroutine Start(Behaviour& owner, Routine routine);
    /// Stops the routine `handle` names if `owner` started it; does nothing otherwise.
    void Stop(const Behaviour& owner, const Coroutine& handle);
    void StopAll(Behaviour& owner);

    /// Resumes routines waiting for time or the next frame.
    void RunFramePass();
    void RunEndOfFramePass();
    void RunFixedPass();

    std::size_t ActiveCount() const;
    /// Serial of the pass being run; waits set during a pass carry it, so they resume at a later pass.
    static std::uint64_t CurrentSerial() { return s_serial; }

private:
    template <class Ready>
    void RunPass(Ready ready);
    void Resume(RoutineTask& task);
    void StopTask(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Unlink(RoutineTask& task);
    void Compact();

    // Start order; finished tasks stay until Compact.
    std::vector<RoutineTask*> tasks_;
    // Every task ever made, by slot.
    std::vector<RoutineTask*> slots_;
    std::vector<RoutineTask*> free_;
    int passDepth_ = 0;
    bool dirty_ = false;
    static inline std::uint64_t s_serial = 1;
};

}  // namespace engine
