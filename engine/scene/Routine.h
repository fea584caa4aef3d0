#pragma once
// Timed routines on C++20 coroutines. A member function returning Routine may co_await:
//   WaitForSeconds{t}          until t seconds of scaled time have passed (never while timeScale is 0)
//   WaitForSecondsRealtime{t}  until t seconds of unscaled time have passed
//   NextFrame{}                until the routine pass of the next frame (after Update)
//   WaitForEndOfFrame{}        until the end of the current frame (after rendering)
//   WaitForFixedUpdate{}       until the end of the next fixed step (after the physics callbacks)
//   another Routine            runs it at once, resumes when it finishes
// Waiting routines resume in the order they were started.
#include <coroutine>
#include <cstdint>

namespace engine {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);

        std::coroutine_handle<promise_type> parent;
        RoutineTask* task = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine from another routine.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    /// Hands the coroutine frame to the caller (the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Handle to a started routine, for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind : std::uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedUpdate };

/// Shared part of the wait awaitables.
struct RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : RoutineWait {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

struct WaitForSecondsRealtime : RoutineWait {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

struct NextFrame : RoutineWait {
    void await_suspend(Routine::Handle h) const;
};

struct WaitForEndOfFrame : RoutineWait {
    void await_suspend(Routine::Handle h) const;
};

struct WaitForFixedUpdate : RoutineWait {
    void await_suspend(Routine::Handle h) const;
};

}  // namespace engine
