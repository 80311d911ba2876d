#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A component with no behaviour of its own that owns routines started for another component. Since a
// routine belongs to the component that starts it, a routine started with host.StartRoutine(...) is not
// ended by the other component's StopAllRoutines(), only by the host's own (or by the host's object
// going inactive or away, or the scene being replaced). Use one host per group of routines that must
// outlive, or be stopped apart from, the others.
class RoutineHost : public Component {};

}  // namespace engine
