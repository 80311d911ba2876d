/*
 * Drives the train along its route while the rider is aboard, with one body of code for the VR and
 * desktop types. Each frame steps toward the current waypoint, turns toward it and, on arrival,
 * applies the waypoint's tag before asking the route for the next one. `playerDentro` on the rider
 * is the gate: boarding sets it and `SetRiderDown` clears it.
 */
#include "src/train/TrainMover.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "src/train/PlayerVR.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointsVR.h"
#include "src/train/WaypointsWindows.h"

namespace maniobra {

namespace {

// Turns `object` toward `direction` by `factor`; a zero direction leaves it as it is.
void TurnToward(engine::SceneObject& object, const engine::Vec3& direction, float factor) {
    // A zero direction defines no heading; it occurs when the train stands exactly on its
    // waypoint.
    if (direction == engine::Vec3(0.0f)) return;
    object.SetRotation(
        engine::Slerp(object.Rotation(), engine::LookRotation(direction, engine::kUp), factor));
}

}  // namespace

template <class Route, class Rider>
void TrainMover<Route, Rider>::ResetearMovimientoTren() {
    // Otherwise the next ride could begin at the last tag's speed, such as 10 after
    // "waypointPreFinal".
    moveSpeed = 22.5f;
    currentWaypoint = waypoints->GetNextWayPoint(nullptr);
}

template <class Route, class Rider>
void TrainMover<Route, Rider>::OnStart() {
    engine::SceneObject& train = Object();
    currentWaypoint = waypoints->GetNextWayPoint(currentWaypoint);
    train.SetPosition(currentWaypoint->Position());
    // The first call gave the point to stand on; this one gives the target, so the train already
    // faces it.
    currentWaypoint = waypoints->GetNextWayPoint(currentWaypoint);
    TurnToward(train, currentWaypoint->Position() - train.Position(), 1.0f);
    coordenadasParada = spawn->Position();
    coordenadasTren = tren->Position();
    rotacionTren = tren->Rotation();
}

template <class Route, class Rider>
void TrainMover<Route, Rider>::OnFrame() {
    if (!player->playerDentro) return;
    engine::SceneObject& train = Object();
    const float dt = GetEngine().FrameTime();

    // Straight at the waypoint; the last step lands on it exactly.
    engine::Vec3 p = train.Position();
    engine::Vec3 w = currentWaypoint->Position();
    const engine::Vec3 d = w - p;
    const float q = (d.x * d.x + d.y * d.y) + d.z * d.z;
    const float s = moveSpeed * dt;
    // At speed 22.5 and 0.02 s the step is 0.45: from 0.4 away, 0.16 <= 0.2025 lands on the
    // waypoint. The zero test also protects the division below.
    if (q == 0.0f || (s >= 0.0f && q <= s * s))
        p = w;
    else
        p += s * d / std::sqrt(q);
    train.SetPosition(p);

    // The heading follows the motion; it never steers it.
    w = currentWaypoint->Position();
    // The factor is a fraction of the remaining turn, not an angle, so turning eases off near the
    // target heading.
    TurnToward(train, w - train.Position(), dt * rotationSpeed);

    w = currentWaypoint->Position();
    if (glm::length(w - train.Position()) < distanceThreshold) {
        // Held separately, so the next waypoint follows from the one reached even if `Arrive`
        // changes `currentWaypoint`.
        engine::Ref<engine::SceneObject> reached = currentWaypoint;
        Arrive(*reached);
        currentWaypoint = waypoints->GetNextWayPoint(reached);
    }
}

template <class Route, class Rider>
void TrainMover<Route, Rider>::Arrive(const engine::SceneObject& waypoint) {
    const std::string& tag = waypoint.Tag();
    // Each speed holds until another arrival or a reset changes it; an unlisted tag brings back
    // 22.5.
    if (tag == "waypointBajada")
        moveSpeed = 35.0f;
    else if (tag == "waypointSubida")
        moveSpeed = 15.0f;
    else if (tag == "waypointPrePreFinal")
        moveSpeed = 18.5f;
    else if (tag == "waypointPreFinal")
        moveSpeed = 10.0f;
    else if (tag == "waypointFinal")
        RideEnd();
    else
        moveSpeed = 22.5f;
}

template <class Route, class Rider>
void TrainMover<Route, Rider>::SetRiderDown() {
    engine::SceneObject& rider = player->Object();
    // Unparented first, so the stored world position can be set as the local one.
    rider.SetParent(nullptr, true);
    rider.SetLocalPosition(coordenadasParada);
    player->playerDentro = false;
}

// The template bodies live in this source file, so a new route and rider pair needs its own
// instantiation here to link.
template class TrainMover<WaypointsVR, PlayerVR>;
template class TrainMover<WaypointsWindows, PlayerWindows>;

}  // namespace maniobra
