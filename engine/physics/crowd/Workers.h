#pragma once
// A small fixed pool of worker threads for the crowd solver. Run(count, fn) calls fn(i) once for every i
// in [0, count) and returns when all calls are done; the caller takes tasks too. Tasks are claimed one
// at a time, so a worker that the system has put aside does not hold up the others. Tasks that write
// disjoint data give the same result whichever thread runs them, and so for every thread count.
//
// After a run the workers spin for a short while (the phases of one step follow each other closely),
// then sleep. Wake() rouses sleeping workers ahead of the next run, so that they are spinning by the
// time it starts. One caller at a time.
#include <atomic>
#include <cstdint>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine::crowd {

class Workers {
public:
    static constexpr int kMaxThreads = 8;

    /// `threads` counts the caller; clamped to 1..kMaxThreads.
    explicit Workers(int threads);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int threadCount() const { return threadCount_; }

    void Wake();

    template <class Fn>
    void Run(int count, Fn&& fn) {
        if (count <= 0) return;
        if (threadCount_ == 1 || count == 1) {
            for (int i = 0; i < count; ++i)
                fn(i);
            return;
        }
        using F = std::remove_reference_t<Fn>;
        Dispatch(
            count, [](void* ctx, int i) { (*static_cast<F*>(ctx))(i); }, &fn);
    }

private:
    using Call = void (*)(void*, int);

    // A ticket packs the job's number, its task count and the next task to claim, so that a worker that
    // wakes late can tell a finished job from the current one without reading the job itself.
    static constexpr int kIndexBits = 20;
    static constexpr std::uint64_t kIndexMask = (1u << kIndexBits) - 1;
    static std::uint64_t Ticket(std::uint64_t job, std::uint64_t count, std::uint64_t index) {
        return (job << (2 * kIndexBits)) | (count << kIndexBits) | index;
    }

    void Dispatch(int count, Call call, void* ctx);
    /// Claims and runs tasks of job `job` until none is left; false when the job is not the current one.
    bool RunTasks(std::uint64_t job);
    void Work();

    int threadCount_ = 1;
    std::vector<std::thread> threads_;
    alignas(64) std::atomic<std::uint64_t> ticket_{0};
    alignas(64) std::atomic<int> pending_{0};
    alignas(64) std::atomic<std::uint32_t> bell_{0};
    std::atomic<bool> quit_{false};
    // The job under way; written only while no task is claimed.
    Call call_ = nullptr;
    void* ctx_ = nullptr;
    std::uint64_t job_ = 0;
};

}  // namespace engine::crowd
