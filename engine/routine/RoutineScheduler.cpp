#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    entries.push_back(Entry{&owner, owner.Token(), handle});
    Step(entries.size() - 1, engine.FrameIndex(), engine.GameTime());
    Compact();
}

bool RoutineScheduler::Step(std::size_t index, std::uint64_t frame, double gameTime) {
    // Entries may be appended (and moved) while the step runs, never removed: re-read by index after.
    Routine::Handle handle = entries[index].handle;
    Component* owner = entries[index].owner;
    entries[index].running = true;
    handle.promise().wait = Routine::Wait::None;
    ++depth;
    handle.resume();
    --depth;
    Entry& entry = entries[index];
    entry.running = false;
    auto& promise = handle.promise();
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        engine.Guard(*owner, [&] { std::rethrow_exception(error); });
        entry.stopped = true;
        return false;
    }
    if (handle.done()) {
        entry.stopped = true;
        return false;
    }
    entry.waitFrame = frame;
    entry.wakeTime = promise.wait == Routine::Wait::Seconds ? gameTime + promise.seconds : gameTime;
    return !entry.stopped;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries) {
        if (e.owner == &owner) e.stopped = true;
    }
    Compact();
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries)
        e.stopped = true;
    Compact();
}

void RoutineScheduler::ResumeDue(std::uint64_t frame, double gameTime) {
    // Routines started during this pass wait for the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        if (e.stopped || e.running || e.waitFrame >= frame) continue;
        if (e.ownerLife.expired()) {
            e.stopped = true;
            continue;
        }
        const auto wait = e.handle.promise().wait;
        if (wait == Routine::Wait::Seconds && gameTime < e.wakeTime) continue;
        if (wait == Routine::Wait::Task && !e.handle.promise().taskReady) continue;
        Step(i, frame, gameTime);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth > 0) return;
    for (Entry& e : entries) {
        if (e.stopped && !e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return !e.handle; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

std::size_t RoutineScheduler::RunningCount(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [&](const Entry& e) { return !e.stopped && e.owner == &owner; }));
}

}  // namespace engine
