#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Who waits for a task or a completion: another task (resumed at once) or a routine (marked ready; the
// routine pass resumes it).
struct Waker {
    std::coroutine_handle<> task;
    bool* routineReady = nullptr;

    // The coroutine to resume now (a no-op one when a routine was marked or nobody waits).
    std::coroutine_handle<> Wake() {
        if (task) return std::exchange(task, {});
        if (routineReady) *std::exchange(routineReady, nullptr) = true;
        return std::noop_coroutine();
    }
};

// Registers the suspended coroutine `h` to be woken by `waker`.
template <class P>
void Park(std::coroutine_handle<P> h, Waker& waker) {
    if constexpr (std::is_same_v<P, Routine::promise_type>) {
        h.promise().wait = Routine::Wait::Task;
        h.promise().taskReady = false;
        waker.routineReady = &h.promise().taskReady;
    } else {
        waker.task = h;
    }
}

// A value or nothing, for T = void.
template <class T>
struct ResultSlot {
    std::optional<T> value;
    template <class U>
    void Set(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T Take() { return std::move(*value); }
};
template <>
struct ResultSlot<void> {
    void Take() {}
};

struct TaskPromiseBase {
    Waker waiter;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) const noexcept {
            return h.promise().waiter.Wake();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    ResultSlot<T> result;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        result.Set(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase {
    ResultSlot<void> result;
    Task<void> get_return_object() noexcept;
    void return_void() {}
};

}  // namespace detail

// An awaitable operation that ends with a result of type T or a failure (an exception). A task is lazy: it
// starts when it is awaited (`co_await` from a routine or from another task) or handed to Engine::Spawn.
// Awaiting gives the result, or rethrows the failure in the awaiting coroutine. The awaiter takes the task
// over, so a routine that is stopped while it waits ends the task with it.
//
// A task waits on other tasks or on a Completion (work finished elsewhere, resumed on the main thread at
// the frame's completion point); it cannot wait for frames or seconds (that is a routine's job). Task
// functions take their parameters by value.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept
        : handle(std::exchange(other.handle, {})), started(std::exchange(other.started, false)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
            started = std::exchange(other.started, false);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return handle && handle.done(); }
    // The failure of a finished task, or null.
    std::exception_ptr Failure() const { return Done() ? handle.promise().error : nullptr; }
    // Runs the task up to its first wait (once; later calls do nothing).
    void Start() {
        if (handle && !started) {
            started = true;
            handle.resume();
        }
    }

    struct Awaiter {
        Task task;

        bool await_ready() const noexcept { return !task.handle || task.handle.done(); }
        template <class P>
        auto await_suspend(std::coroutine_handle<P> awaiting) {
            if constexpr (std::is_same_v<P, Routine::promise_type>) {
                // The routine's scheduler resumes it: run the task here, wait only if it waits.
                task.Start();
                if (task.handle.done()) return false;
                detail::Park(awaiting, task.handle.promise().waiter);
                return true;
            } else {
                task.started = true;
                task.handle.promise().waiter.task = awaiting;
                return std::coroutine_handle<>(task.handle);
            }
        }
        T await_resume() {
            if (!task.handle) throw std::logic_error("awaited an empty task");
            auto& promise = task.handle.promise();
            if (promise.error) std::rethrow_exception(promise.error);
            return promise.result.Take();
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

private:
    friend promise_type;
    explicit Task(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
        started = false;
    }

    Handle handle;
    bool started = false;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
