/*
 * Keeps started coroutines in a list and resumes each when its wait is over. Start takes over the
 * coroutine and runs its first step at once; ResumeDue later steps the entries whose wait has
 * ended. Stopping only marks an entry, and Compact destroys the coroutine and frees its slot.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(generations.size());
        generations.push_back(1);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    // A reused slot already carries the generation that Compact raised, so this id differs from
    // the handles given out for it before.
    const RoutineHandle id{slot, generations[slot]};
    entries.push_back(Entry{id, &owner, owner.Token(), handle});
    Step(entries.size() - 1, engine.FrameIndex(), engine.GameTime());
    Compact();
    // If the routine ended in its first step, Compact has already retired this id and Running
    // reports false for it.
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::FindRunning(RoutineHandle handle) {
    if (handle.Empty() || handle.slot >= generations.size() || generations[handle.slot] != handle.generation)
        return nullptr;
    for (Entry& e : entries) {
        // An entry stopped during a step keeps its generation until Compact runs, so the flag has
        // to be checked as well.
        if (e.id == handle) return e.stopped ? nullptr : &e;
    }
    return nullptr;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    Entry* e = FindRunning(handle);
    if (!e || e->owner != &owner) return;
    e->stopped = true;
    Compact();
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->FindRunning(handle) != nullptr;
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
        // The promise caught the exception inside the coroutine; rethrowing it here lets the guard
        // handle it on behalf of the owner.
        engine.Guard(*owner, [&] { std::rethrow_exception(error); });
        entry.stopped = true;
        return false;
    }
    if (handle.done()) {
        entry.stopped = true;
        return false;
    }
    // ResumeDue skips entries whose waitFrame is not below the current frame, so even
    // WaitSeconds{0} waits for a later frame. A 0.5 second wait begun at game time 12 gets
    // wakeTime 12.5.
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
        // The token is tested before the step, since `owner` is a raw pointer that must not be
        // used once its component is gone.
        if (e.ownerLife.expired()) {
            e.stopped = true;
            continue;
        }
        const auto wait = e.handle.promise().wait;
        if (wait == Routine::Wait::Seconds && gameTime < e.wakeTime) continue;
        // The flag is set through Waker::Wake when the awaited task or completion finishes; the
        // routine itself resumes only here.
        if (wait == Routine::Wait::Task && !e.handle.promise().taskReady) continue;
        Step(i, frame, gameTime);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // During a step, destroying entries could free a coroutine that is still executing and would
    // shift the indices that Step and ResumeDue hold. The outermost Start or ResumeDue compacts
    // after its steps.
    if (depth > 0) return;
    for (Entry& e : entries) {
        if (e.stopped && !e.running) {
            e.handle.destroy();
            e.handle = {};
            // The slot's handles go stale; generation 0 stays for the empty handle.
            std::uint32_t& generation = generations[e.id.slot];
            // The counter wraps from its largest value to 1, as a 0 here would make a live
            // routine's handle count as empty.
            if (++generation == 0) generation = 1;
            freeSlots.push_back(e.id.slot);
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
