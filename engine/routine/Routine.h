#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A multi-frame routine: a coroutine returning Routine, started with Component::StartRoutine. Its first
// step runs inside the start call; `co_await NextFrame{}` resumes it in the next frame's routine pass,
// `co_await WaitSeconds{s}` once s seconds of game time have passed.
//
// `co_await someTask()` runs a Task<T> (engine/routine/Task.h) and gives its result or rethrows its failure:
// at once if the task finishes without waiting, else in the first routine pass after it finished.
//
// Routine functions take their parameters by value: the coroutine outlives the caller's frame.
class Routine {
public:
    enum class Wait { None, NextFrame, Seconds, Task };

    struct promise_type {
        Wait wait = Wait::None;
        double seconds = 0.0;
        bool taskReady = false;  // with Wait::Task: what it waits for has finished
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::NextFrame; }
    void await_resume() const noexcept {}
};

// Waits for a span of game time (scaled by the global time scale), in seconds.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
