#pragma once
// What the mission classes share: the name match and the ways a tool is put at its target.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra::placement {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Present (live) and named exactly `name` (ordinal, case-sensitive).
bool Named(const Ref<SceneObject>& object, std::string_view name);

// The object of the scene's one DetectarClic (the trainee's object).
SceneObject& ControllerObject(const SceneObject& any);

// "no completado " followed by the tool's name, one blank and the target's name; a missing object
// shows as "(ninguno)".
std::string NotCompletedLine(const Ref<SceneObject>& tool, const Ref<SceneObject>& target);

// Puts a tool at its target.
using Place = std::function<void(SceneObject& tool, SceneObject& target)>;

// The check of the key missions: on a match (target named `cabina`, tool named `llave`) `place` and
// completion; otherwise the NotCompletedLine and not complete.
void CheckKey(MISION& mission, engine::Log& log, const Ref<SceneObject>& tool, const Ref<SceneObject>& target,
              std::string_view llave, std::string_view cabina, const Place& place);

// The check of the lever missions and their older variants: `firstLine` at every call; on a match
// (target named `part`, tool named `palanca`) "Transform", `place` and completion; otherwise not complete.
void CheckLever(MISION& mission, engine::Log& log, const Ref<SceneObject>& tool,
                const Ref<SceneObject>& target, std::string_view palanca, std::string_view part,
                std::string_view firstLine, const Place& place);

// A key into its lock: child of the target, at its placement point's world pose; then, if `toController`,
// child of the controller's object; local scale `scale`; rigid body kinematic.
void PlaceKey(SceneObject& tool, SceneObject& target, const Vec3& scale, bool toController);

// The lever at a mechanism, as the opening missions place it: child of the target, kinematic, at the
// placement point + `offset` (world axes), world rotation (0, 0, -45), child of the controller's
// object, local scale 0.18.
void PlaceLeverOpening(SceneObject& tool, SceneObject& target, const Vec3& offset);
// As the closing missions place it: the same with the rotation (0, 0, 75), written after the scale.
void PlaceLeverClosing(SceneObject& tool, SceneObject& target, const Vec3& offset);

}  // namespace maniobra::placement
