#pragma once
#include "src/train/WaypointRoute.h"

namespace maniobra {

// The head-mounted train scene's waypoint route.
class WaypointsVR : public WaypointRoute {};

}  // namespace maniobra
