/*
 * Switches the main camera's tracking mode as a wall overlap begins and ends, both handlers going
 * through SetTracking.
 */
#include "src/maneuver_vr/Pared.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

void Pared::OnOverlapBegin(engine::ContactVolume& other) {
    if (other.Object().Tag() == "Pared") SetTracking(engine::TrackingMode::RotationOnly);
}

void Pared::OnOverlapEnd(engine::ContactVolume& other) {
    if (other.Object().Tag() == "Pared") SetTracking(engine::TrackingMode::RotationAndPosition);
}

// Looks the camera up on each call, so the current main camera must carry a HeadTrackingDriver on
// its own object.
void Pared::SetTracking(engine::TrackingMode mode) const {
    engine::Camera::Main(GetScene())->Object().GetComponent<engine::HeadTrackingDriver>()->trackingMode =
        mode;
}

}  // namespace maniobra
