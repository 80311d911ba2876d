/*
 * Writes the controller's position and rotation into the object's local transform, or leaves both
 * alone when no pose is read.
 */
#include "engine/xr/TrackedHand.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void TrackedHand::OnRigUpdate() {
    const auto pose = device.ReadPose(GetEngine().GetInput());
    if (!pose) return;
    Object().SetLocalPosition(pose->position);
    Object().SetLocalRotation(pose->rotation);
}

}  // namespace engine
