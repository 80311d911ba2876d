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

// Where a key is left once it is in its lock: key 2 goes on with the trainee from lock to lock, key 1
// stays in the transformer cell's lock.
enum class KeyStays { WithTrainee, InLock };

// A key into its lock: child of the target, at its placement point's world pose; then, with the trainee,
// child of the controller's object; local scale `scale`; rigid body kinematic.
void PlaceKey(SceneObject& tool, SceneObject& target, const Vec3& scale, KeyStays stays);

// The lever's move at a mechanism: opening (a disconnector opened, an earthing removed) or closing.
enum class LeverMove { Opening, Closing };

// The lever at a mechanism: child of the target, kinematic, at the placement point + `offset` (world
// axes), then child of the controller's object at local scale 0.18, with the world rotation (0, 0, -45)
// when opening, written before the re-parenting, or (0, 0, 75) when closing, written after the scale.
void PlaceLever(SceneObject& tool, SceneObject& target, LeverMove move, const Vec3& offset);

}  // namespace maniobra::placement
