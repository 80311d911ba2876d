/*
 * Collects callbacks under a mutex and runs them outside it, in batches, turning each exception
 * into an entry of the returned list.
 */
#include "engine/core/CompletionQueue.h"

#include <exception>

namespace engine {

void CompletionQueue::Post(std::function<void()> work) {
    const std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

std::vector<std::exception_ptr> CompletionQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex);
        // The swap lets work run unlocked; a call that posts would otherwise deadlock.
        batch.swap(pending);
    }
    std::vector<std::exception_ptr> failures;
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    return failures;
}

bool CompletionQueue::Empty() const {
    const std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace engine
