#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::menus {

// A doorway: two posts and a lintel at `position`, the trigger volume between them (its portal
// component is the caller's), and `sign` written over the lintel.
engine::SceneObject& AddPortal(const kit::SceneBuilder& b, const kit::Palette& palette, std::string name,
                               const engine::Vec3& position, float yawDegrees, std::string sign);

// Makes the rig's root the trainee's body for portals: tagged "Player"; its walking body (see
// kit::AddHeadMountedRig) is what meets a portal's trigger.
void TagTraineeBody(const kit::HeadMountedRig& rig);

}  // namespace maniobra::menus
