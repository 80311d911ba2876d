#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/CompletionQueue.h"
#include "engine/routine/Task.h"

namespace engine {

// The end of work done elsewhere (another thread, a network reply), awaitable from a task or a routine.
// Complete and Fail may be called from any thread, once (later calls are ignored); the result is handed
// over through the engine's completion queue, so the awaiting coroutine resumes on the main thread at
// the frame's completion point, never on the calling thread. Copies share one result.
template <class T = void>
class Completion {
public:
    explicit Completion(CompletionQueue& queue) : state(std::make_shared<State>(queue)) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void Complete(U value) const {
        Settle([value = std::move(value)](State& s) mutable { s.result.Set(std::move(value)); });
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void Complete() const {
        Settle([](State&) {});
    }
    void Fail(std::exception_ptr error) const {
        Settle([error](State& s) { s.error = error; });
    }

    // Main thread: the result has arrived.
    bool Done() const { return state->done; }

    struct Awaiter {
        std::shared_ptr<typename Completion::State> state;

        explicit Awaiter(std::shared_ptr<typename Completion::State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            // A coroutine destroyed while it waits is not woken any more.
            if (state) state->waiter = {};
        }
        bool await_ready() const noexcept { return state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) {
            detail::Park(awaiting, state->waiter);
        }
        T await_resume() {
            if (state->error) std::rethrow_exception(state->error);
            return state->result.Take();
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter(state); }

private:
    struct State {
        explicit State(CompletionQueue& q) : queue(q) {}
        CompletionQueue& queue;
        std::atomic<bool> claimed{false};
        // Main thread only.
        bool done = false;
        detail::ResultSlot<T> result;
        std::exception_ptr error;
        detail::Waker waiter;
    };

    template <class F>
    void Settle(F&& fill) const {
        if (state->claimed.exchange(true)) return;
        state->queue.Post([s = state, fill = std::forward<F>(fill)]() mutable {
            fill(*s);
            s->done = true;
            s->waiter.Wake().resume();
        });
    }

    std::shared_ptr<State> state;
};

}  // namespace engine
