#pragma once
#include <cstdint>

namespace engine {

// Names one started routine: a slot of the scheduler and the slot's generation when it was started. Once
// the routine has ended its slot's generation moves on, so a stale handle stops nothing and reports not
// running, even after the slot is reused. The default handle names no routine.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine

    bool Empty() const { return generation == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
