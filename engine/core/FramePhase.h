#pragma once
#include <cstddef>

namespace engine {

// The named points of a frame at which systems run, in frame order (see Engine::RunFrame).
enum class FramePhase {
    BeforeRig,        // after the start hooks (network receive)
    Rig,              // the head-mounted rig
    BeforePhysics,    //
    Physics,          // the physics step and its contact events
    AfterPhysics,     // navigation: agents walk, before the per-frame hooks read them
    AfterFrameHooks,  // after the per-frame hooks, before the routine pass (network send, audio)
    EndOfFrame,       // after the routine pass, before destruction and the scene change
    Completion,       // between frames: the main-thread completion queue has been drained
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Completion) + 1;

}  // namespace engine
