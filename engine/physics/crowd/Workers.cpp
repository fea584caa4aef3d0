#include "engine/physics/crowd/Workers.h"

#include <algorithm>
#include <chrono>

namespace engine::crowd {
namespace {

// How long a worker spins for the next job before it sleeps: covers the gaps between the phases of a
// step and the serial start of a step after Wake().
constexpr std::chrono::microseconds kSpinTime{250};

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

Workers::Workers(int threads) : threadCount_(std::clamp(threads, 1, kMaxThreads)) {
    threads_.reserve(static_cast<std::size_t>(threadCount_ - 1));
    for (int t = 1; t < threadCount_; ++t)
        threads_.emplace_back([this] { Work(); });
}

Workers::~Workers() {
    quit_.store(true, std::memory_order_release);
    Wake();
    for (std::thread& t : threads_)
        t.join();
}

void Workers::Wake() {
    bell_.fetch_add(1, std::memory_order_release);
    bell_.notify_all();
}

bool Workers::RunTasks(std::uint64_t job) {
    std::uint64_t t = ticket_.load(std::memory_order_acquire);
    for (;;) {
        if ((t >> (2 * kIndexBits)) != job) return false;
        const std::uint64_t count = (t >> kIndexBits) & kIndexMask, index = t & kIndexMask;
        if (index >= count) return true;
        if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // The job cannot finish while this task is claimed, so its fields stay put.
        call_(ctx_, static_cast<int>(index));
        pending_.fetch_sub(1, std::memory_order_acq_rel);
        t = ticket_.load(std::memory_order_acquire);
    }
}

void Workers::Dispatch(int count, Call call, void* ctx) {
    call_ = call;
    ctx_ = ctx;
    ++job_;
    pending_.store(count, std::memory_order_relaxed);
    ticket_.store(Ticket(job_, static_cast<std::uint64_t>(count), 0), std::memory_order_release);
    Wake();
    RunTasks(job_);
    for (int spin = 1; pending_.load(std::memory_order_acquire) != 0; ++spin) {
        if (spin % 256 == 0) {
            std::this_thread::yield();
        } else {
            Pause();
        }
    }
}

void Workers::Work() {
    using Clock = std::chrono::steady_clock;
    std::uint64_t finished = 0;
    for (;;) {
        Clock::time_point until = Clock::now() + kSpinTime;
        for (int spin = 1;; ++spin) {
            if (quit_.load(std::memory_order_acquire)) return;
            const std::uint64_t job = ticket_.load(std::memory_order_acquire) >> (2 * kIndexBits);
            if (job != finished) {
                RunTasks(job);
                finished = job;
                until = Clock::now() + kSpinTime;
                continue;
            }
            Pause();
            if (spin % 64 != 0 || Clock::now() < until) continue;
            // Sleep until the bell rings; a job published before the bell was read is seen here.
            const std::uint32_t bell = bell_.load(std::memory_order_acquire);
            if ((ticket_.load(std::memory_order_acquire) >> (2 * kIndexBits)) != finished ||
                quit_.load(std::memory_order_acquire))
                continue;
            bell_.wait(bell, std::memory_order_acquire);
            until = Clock::now() + kSpinTime;
        }
    }
}

}  // namespace engine::crowd
