/*
 * Finds the next waypoint from sibling indexes alone, so the route keeps no progress of its own
 * and the caller passes in where it is.
 */
#include "src/train/WaypointRoute.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

engine::Ref<engine::SceneObject> WaypointRoute::GetNextWayPoint(
    const engine::Ref<engine::SceneObject>& currentWaypoint) const {
    const engine::SceneObject& route = Object();
    if (!currentWaypoint) return route.Child(0);
    // The waypoint must be a direct child of this route, because its sibling index is used as a
    // child index here.
    const int index = currentWaypoint->SiblingIndex();
    if (index < route.ChildCount() - 1) return route.Child(index + 1);
    return route.Child(0);
}

void WaypointRoute::OnFrame() {
    engine::Gizmos& gizmos = GetEngine().GetGizmos();
    if (!gizmos.enabled) return;
    const auto& waypoints = Object().Children();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const engine::Vec3 at = waypoints[i]->Position();
        gizmos.AddWireSphere(at, waypointSize, engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
        // The modulo closes the loop: with 3 waypoints, i = 2 gives (2 + 1) % 3 = 0.
        gizmos.AddLine(at, waypoints[(i + 1) % waypoints.size()]->Position(),
                       engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    }
}

}  // namespace maniobra
