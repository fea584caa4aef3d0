#include "engine/physics/crowd/Workers.h"

#include <algorithm>

namespace engine::crowd {
namespace {

// Spins before a worker sleeps: long enough to cover the gap between the phases of one step.
constexpr int kSpins = 20000;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

Workers::Workers(int threads) : threadCount_(std::clamp(threads, 1, kMaxThreads)) {
    slots_ = std::make_unique<Slot[]>(static_cast<std::size_t>(threadCount_));
    threads_.reserve(static_cast<std::size_t>(threadCount_ - 1));
    for (int t = 1; t < threadCount_; ++t)
        threads_.emplace_back([this, t] { Work(t); });
}

Workers::~Workers() {
    quit_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void Workers::RunShare(int thread) {
    for (int i = thread; i < count_; i += threadCount_)
        call_(ctx_, i);
}

void Workers::Dispatch(int count, Call call, void* ctx) {
    call_ = call;
    ctx_ = ctx;
    count_ = count;
    const std::uint32_t gen = generation_.fetch_add(1, std::memory_order_release) + 1;
    generation_.notify_all();
    RunShare(0);
    for (int t = 1; t < threadCount_; ++t) {
        std::atomic<std::uint32_t>& done = slots_[static_cast<std::size_t>(t)].done;
        while (done.load(std::memory_order_acquire) != gen)
            Pause();
    }
}

void Workers::Work(int thread) {
    std::uint32_t seen = 0;
    std::atomic<std::uint32_t>& done = slots_[static_cast<std::size_t>(thread)].done;
    for (;;) {
        std::uint32_t gen = generation_.load(std::memory_order_acquire);
        for (int spin = 0; gen == seen && spin < kSpins; ++spin) {
            Pause();
            gen = generation_.load(std::memory_order_acquire);
        }
        while (gen == seen) {
            generation_.wait(seen, std::memory_order_acquire);
            gen = generation_.load(std::memory_order_acquire);
        }
        seen = gen;
        if (quit_.load(std::memory_order_relaxed)) return;
        RunShare(thread);
        done.store(gen, std::memory_order_release);
    }
}

}  // namespace engine::crowd
