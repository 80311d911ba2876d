#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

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

    // Runs the first step now; keeps the routine if it waits.
    void Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    // Stops every routine (the scene is being replaced).
    void Clear();
    // The routine pass of a frame.
    void ResumeDue(std::uint64_t frame, double gameTime);

    std::size_t RunningCount() const;
    std::size_t RunningCount(const Component& owner) const;

private:
    struct Entry {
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

    Engine& engine;
    std::vector<Entry> entries;
    int depth = 0;  // nesting of running steps; entries are compacted only at depth 0
};

}  // namespace engine
