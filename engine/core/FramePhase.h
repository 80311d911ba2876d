#pragma once
#include <cstddef>

namespace engine {

// The named points of a frame at which systems run, listed in frame order; where each stands between
// the hooks and passes is written once, at Engine::RunFrame.
enum class FramePhase {
    BeforeRig,        // network receive
    Rig,              // the head-mounted rig
    BeforePhysics,    //
    Physics,          // the physics step and its contact events
    AfterPhysics,     // navigation
    AfterFrameHooks,  // network send
    EndOfFrame,       // online services
    Completion,       // the main-thread completion queue has been drained
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Completion) + 1;

}  // namespace engine
