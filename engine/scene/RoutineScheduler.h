#pragma once
// Runs the routines of one World: one task per started routine, kept in start order, resumed by the
// World's frame passes.
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

struct RoutineTask {
    Behaviour* owner = nullptr;
    Routine::Handle top;
    /// Innermost routine of the chain (the one that is waiting).
    Routine::Handle current;
    std::uint64_t id = 0;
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
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour& owner);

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
    void Finish(RoutineTask& task);
    void Compact();

    std::vector<RoutineTask*> tasks_;
    std::vector<RoutineTask*> free_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool dirty_ = false;
    static inline std::uint64_t s_serial = 1;
};

}  // namespace engine
