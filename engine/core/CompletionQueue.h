#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread. Post may be called from any thread; Drain runs on the main thread at the
// frame's completion point, in posting order, what was posted before it began (what a drained call posts
// waits for the next drain).
class CompletionQueue {
public:
    void Post(std::function<void()> work);
    // Returns the failures of the calls that threw, in order; the other calls ran.
    std::vector<std::exception_ptr> Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace engine
