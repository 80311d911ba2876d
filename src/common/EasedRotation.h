#pragma once
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// How the in-between rotations of an eased turn are stored. Local stores the interpolated world rotation
// as the local rotation, so under a rotated parent the object heads toward parent * target until the
// final write; the final write is always the exact world rotation.
enum class RotationWrite { World, Local };

// Seconds that every eased turn of the switchgear lasts, in game time (the desktop key leg excepted).
inline constexpr float kEasedRotationSeconds = 10.0f;

// Turns `item` toward the absolute world rotation `rotation`. Each step interpolates from the item's
// current world rotation with the factor elapsed / duration (0 at the first step, which runs inside
// StartRoutine), then adds the frame time; the first step at which `duration` seconds have been added
// writes `rotation` exactly and ends. The course thus depends on the frame rate and on anything else that
// turns the item meanwhile. A missing or destroyed item ends the routine with a MissingReference.
engine::Routine EasedRotation(engine::Ref<engine::SceneObject> item, engine::Quat rotation,
                              RotationWrite mode, float duration = kEasedRotationSeconds);

// One common step of that turn, for routines that chain it with other work: while `elapsedTime` is
// below `duration` it writes the in-between rotation, adds the frame time and returns true (the caller
// waits for the next frame and steps again); otherwise it writes `rotation` exactly and returns false.
bool EasedRotationStep(const engine::Ref<engine::SceneObject>& item, const engine::Quat& rotation,
                       RotationWrite mode, float& elapsedTime, float duration);

}  // namespace maniobra
