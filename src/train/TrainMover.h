#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The train mover shared by the head-mounted and the desktop train (WaypointMoverVr, WaypointMoverWindows),
// which differ only in their route and rider types and in the ride end. It moves and turns its own object,
// the train: while the rider is aboard it runs straight at `currentWaypoint` at `moveSpeed` per second of
// frame time, turns toward it by `rotationSpeed` per second, and on arrival (closer than
// `distanceThreshold`) takes the speed that the reached waypoint's tag sets and heads for the next one.
// The waypoint tagged "waypointFinal" ends the ride instead (RideEnd).
template <class Route, class Rider>
class TrainMover : public engine::Component {
public:
    engine::Ref<Route> waypoints;
    // Scene units per second.
    float moveSpeed = 22.5f;
    float rotationSpeed = 1.0f;
    float distanceThreshold = 0.1f;
    engine::Ref<Rider> player;
    engine::Ref<engine::SceneObject> spawn;
    // The train: the object this component is on.
    engine::Ref<engine::SceneObject> tren;
    // The waypoint the train heads for.
    engine::Ref<engine::SceneObject> currentWaypoint;
    // Remembered when the scene starts: the platform point, the train's start pose.
    engine::Vec3 coordenadasParada{0.0f};
    engine::Vec3 coordenadasTren{0.0f};
    engine::Quat rotacionTren = engine::Identity();

    // Boarding starts the train at 22.5.
    void ActivarMovimientoTren() { moveSpeed = 22.5f; }
    // Speed 22.5 and the route's first waypoint as the next target.
    void ResetearMovimientoTren();

    // Stands the train on the first waypoint (after the preset one, if any) facing the next.
    void OnStart() override;
    void OnFrame() override;

protected:
    // Puts rider and train back; `moveSpeed` is 0 afterwards.
    virtual void RideEnd() = 0;
    // Detaches the rider, puts it on the platform point and takes it off the train.
    void SetRiderDown();

private:
    void Arrive(const engine::SceneObject& waypoint);
};

}  // namespace maniobra
