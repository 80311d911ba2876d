/*
 * Runs engine frames one after another, with the optional hook around each, and picks the real
 * step of the next one. Once performs a single frame and reports how it ended; Frame and Run both
 * go through it, so the stop and quit rules are the same for both.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

FrameLoop::Outcome FrameLoop::Once(float realStep, bool last) {
    if (hook && !hook->BeforeFrame(realStep)) return Outcome::Stopped;
    engine.RunFrame(realStep);
    if (hook) hook->AfterFrame(last);
    return engine.QuitRequested() ? Outcome::Quit : Outcome::Ran;
}

bool FrameLoop::Frame(float realStep, bool last) { return Once(realStep, last) == Outcome::Ran; }

int FrameLoop::Run(FrameClock clock, std::optional<int> frames) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point previous = Clock::now();
    float step = kFixedStep;
    const bool paced = clock == FrameClock::Wall && pace > 0.0;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(paced ? 1.0 / pace : 0.0));
    int ran = 0;
    while (!frames || ran < *frames) {
        const Outcome outcome = Once(step, frames && ran + 1 == *frames);
        if (outcome == Outcome::Stopped) break;
        // Counted before the quit check, because a frame that asked to quit did run, while a
        // stopped one did not.
        ++ran;
        if (outcome == Outcome::Quit) break;
        // A period from this frame's own start, not on a running schedule: a late frame is not made up
        // for by hurrying the next ones.
        if (paced) std::this_thread::sleep_until(previous + period);
        if (clock == FrameClock::Wall) {
            const Clock::time_point now = Clock::now();
            // After a 2 s stall the step is 0.25, not 2.
            step = std::min(std::chrono::duration<float>(now - previous).count(), kLongestStep);
            previous = now;
        }
    }
    return ran;
}

}  // namespace engine
