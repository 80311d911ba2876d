#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Component;
class Engine;

// Runs the routines of a scene. Each routine belongs to one component; a routine that waits for the next
// frame resumes in the routine pass of the first frame after the one in which it waited.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step now; keeps the routine if it waits. The handle names it until it ends.
    RoutineHandle Start(Component& owner, Routine routine);
    // Stops the routine named by `handle` if it is still running and belongs to `owner` (also from inside
    // it: it ends at its next wait). A stale handle stops nothing.
    void Stop(const Component& owner, RoutineHandle handle);
    void StopAll(const Component& owner);
    bool Running(RoutineHandle handle) const;
    // Stops every routine (the scene is being replaced).
    void Clear();
    // The routine pass of a frame.
    void ResumeDue(std::uint64_t frame, double gameTime);

    std::size_t RunningCount() const;
    std::size_t RunningCount(const Component& owner) const;

private:
    struct Entry {
        RoutineHandle id;
        Component* owner;
        std::weak_ptr<char> ownerLife;
        Routine::Handle handle;
        std::uint64_t waitFrame = 0;
        double wakeTime = 0.0;
        bool stopped = false;
        bool running = false;
    };

    // Runs one step through the engine's guard; true while the routine still waits.
    bool Step(std::size_t index, std::uint64_t frame, double gameTime);
    void Compact();
    Entry* FindRunning(RoutineHandle handle);

    Engine& engine;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> generations;  // per slot; a slot's generation moves on when its routine ends
    std::vector<std::uint32_t> freeSlots;
    int depth = 0;  // nesting of running steps; entries are compacted only at depth 0
};

}  // namespace engine
