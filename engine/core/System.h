#pragma once
#include "engine/core/FramePhase.h"

namespace engine {

// A unit of engine work that runs at named phases of the frame: a per-scene system (made afresh at each
// scene load from the engine's SystemRegistry) or a process service (made once, outlives loads). Run is
// called once per frame for each phase the system was registered in, with that phase.
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void Run(FramePhase phase) = 0;
    // A per-scene system: the scene has been built and its creation hooks have run (once per load).
    virtual void OnSceneLoaded() {}
};

}  // namespace engine
