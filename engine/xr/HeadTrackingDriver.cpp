/*
 * Copies the headset's pose into the object's local transform, the position only if the mode asks
 * for it; without a pose nothing is written.
 */
#include "engine/xr/HeadTrackingDriver.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void HeadTrackingDriver::OnRigUpdate() {
    const auto pose = device.ReadPose(GetEngine().GetInput());
    if (!pose) return;
    Object().SetLocalRotation(pose->rotation);
    if (trackingMode == TrackingMode::RotationAndPosition) Object().SetLocalPosition(pose->position);
}

}  // namespace engine
