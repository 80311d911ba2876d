#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// A closed route of waypoints: the direct children of its object, in sibling order, the first again after
// the last. The head-mounted and the desktop routes (WaypointsVR, WaypointsWindows) are this one.
class WaypointRoute : public engine::Component {
public:
    // Radius of the wire spheres that mark the waypoints in the gizmo drawing.
    float waypointSize = 1.0f;

    // The waypoint after `currentWaypoint`: the first one for an empty reference, and the first again
    // after the last. A route without children is a configuration error (MissingReference).
    engine::Ref<engine::SceneObject> GetNextWayPoint(
        const engine::Ref<engine::SceneObject>& currentWaypoint) const;

    // Gives the route to the engine's gizmo list when that is drawn: a blue wire sphere at each
    // waypoint and red lines from each to the next, the last back to the first.
    void OnFrame() override;
};

}  // namespace maniobra
