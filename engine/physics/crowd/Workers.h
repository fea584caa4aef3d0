#pragma once
// A small fixed pool of worker threads for the crowd solver. Run(count, fn) calls fn(i) once for every i
// in [0, count) and returns when all calls are done: thread t of T (the caller is thread 0) takes
// i = t, t + T, t + 2T, ... So which thread runs a task is fixed by the task's index, and tasks that
// write disjoint data give the same result for every thread count.
//
// Between runs the workers spin briefly, then sleep on an atomic wait. One caller at a time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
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

    template <class Fn>
    void Run(int count, Fn&& fn) {
        if (count <= 0) return;
        if (threadCount_ == 1 || count == 1) {
            for (int i = 0; i < count; ++i)
                fn(i);
            return;
        }
        Dispatch(count, [](void* ctx, int i) { (*static_cast<Fn*>(ctx))(i); }, &fn);
    }

private:
    using Call = void (*)(void*, int);

    struct alignas(64) Slot {
        std::atomic<std::uint32_t> done{0};
    };

    void Dispatch(int count, Call call, void* ctx);
    void Work(int thread);
    void RunShare(int thread);

    int threadCount_ = 1;
    std::vector<std::thread> threads_;
    std::unique_ptr<Slot[]> slots_;
    alignas(64) std::atomic<std::uint32_t> generation_{0};
    std::atomic<bool> quit_{false};
    // The job under way; written only while every worker is idle.
    Call call_ = nullptr;
    void* ctx_ = nullptr;
    int count_ = 0;
};

}  // namespace engine::crowd
