/*
 * Matches chosen objects to names and puts keys and levers at their targets for the mission
 * classes. CheckKey and CheckLever decide whether an operation counts, call the given placement
 * and record the outcome in the mission. PlaceKey and PlaceLever do the moving, in an order where
 * parent, pose and scale depend on each other.
 */
#include "src/maneuver_desktop/missions/Placement.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "src/maneuver_desktop/DetectarClic.h"

namespace maniobra::placement {

namespace {

constexpr Vec3 kLeverScale{0.18f, 0.18f, 0.18f};

// The first child of a target marks where the tool goes.
SceneObject& PlacementPoint(SceneObject& target) { return target.Child(0); }

// The tool must carry a RigidBody. Kinematic keeps the physics from pulling it away from the pose
// written here.
void Freeze(SceneObject& tool) { tool.GetComponent<engine::RigidBody>()->SetKinematic(true); }

// Steps 3 to 6 of the lever missions: child of the target, kinematic, at the placement point + offset.
void LeverToPoint(SceneObject& tool, SceneObject& target, const Vec3& offset) {
    tool.SetParent(&target, true);
    // The marker must already be the target's first child: on a target without children, the tool
    // just attached would itself be Child(0).
    SceneObject& point = PlacementPoint(target);
    Freeze(tool);
    // The offset is added in world axes: a point at (1, 1, 1) with offset (0, 0, 0.2) gives (1, 1,
    // 1.2).
    tool.SetPosition(point.Position() + offset);
}

}  // namespace

bool Named(const Ref<SceneObject>& object, std::string_view name) { return object && object->Name() == name; }

SceneObject& ControllerObject(const SceneObject& any) {
    return any.GetScene().FindComponent<DetectarClic>()->Object();
}

std::string NotCompletedLine(const Ref<SceneObject>& tool, const Ref<SceneObject>& target) {
    const auto name = [](const Ref<SceneObject>& o) { return o ? o->Name() : std::string("(ninguno)"); };
    return "no completado " + name(tool) + " " + name(target);
}

void CheckKey(MISION& mission, engine::Log& log, const Ref<SceneObject>& tool, const Ref<SceneObject>& target,
              std::string_view llave, std::string_view cabina, const Place& place) {
    if (Named(target, cabina) && Named(tool, llave)) {
        // Placed before completing, so if the placement throws, the mission is not marked
        // complete.
        place(*tool, *target);
        mission.CompletarMision();
    } else {
        log.Info(NotCompletedLine(tool, target));
        mission.completada = false;
    }
}

void CheckLever(MISION& mission, engine::Log& log, const Ref<SceneObject>& tool,
                const Ref<SceneObject>& target, std::string_view palanca, std::string_view part,
                std::string_view firstLine, const Place& place) {
    log.Info(firstLine);
    if (Named(target, part) && Named(tool, palanca)) {
        log.Info("Transform");
        place(*tool, *target);
        mission.CompletarMision();
    } else {
        // Unlike CheckKey, a failed lever check logs nothing about the two objects.
        mission.completada = false;
    }
}

void PlaceKey(SceneObject& tool, SceneObject& target, const Vec3& scale, KeyStays stays) {
    tool.SetParent(&target, true);
    SceneObject& point = PlacementPoint(target);
    tool.SetPosition(point.Position());
    tool.SetRotation(point.Rotation());
    // Handed over only after the pose is taken from the placement point. The local scale follows,
    // because it is relative to whichever parent the key ends up with.
    if (stays == KeyStays::WithTrainee) tool.SetParent(&ControllerObject(tool), true);
    tool.SetLocalScale(scale);
    Freeze(tool);
}

void PlaceLever(SceneObject& tool, SceneObject& target, LeverMove move, const Vec3& offset) {
    // LeverToPoint leaves the rotation alone, so each move writes its own below.
    LeverToPoint(tool, target, offset);
    if (move == LeverMove::Opening) tool.SetRotation(engine::Euler(0.0f, 0.0f, -45.0f));
    tool.SetParent(&ControllerObject(tool), true);
    tool.SetLocalScale(kLeverScale);
    if (move == LeverMove::Closing) tool.SetRotation(engine::Euler(0.0f, 0.0f, 75.0f));
}

}  // namespace maniobra::placement
