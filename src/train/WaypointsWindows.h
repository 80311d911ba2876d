#pragma once
#include "src/train/WaypointRoute.h"

namespace maniobra {

// The desktop train scene's waypoint route.
class WaypointsWindows : public WaypointRoute {};

}  // namespace maniobra
