/*
 * Holds the steps of a tool snap that do not depend on the tool's type: PlaceTool sets the pose
 * and freezes the body, then FinishToolSnap starts the turns and reports the step.
 */
#include "src/maneuver_vr/ToolSnap.h"

#include <utility>

#include "engine/physics/RigidBody.h"

namespace maniobra {

void PlaceTool(engine::SceneObject& tool, SnapSpace space, SnapOrder order, const engine::Vec3& position,
               const engine::Vec3& radians) {
    if (space == SnapSpace::Local) {
        tool.SetLocalPosition(position);
    } else {
        tool.SetPosition(position);
    }
    // The space setting affects the position only; the rotation goes through SetRotation for
    // either space.
    const auto pose = [&] { tool.SetRotation(engine::EulerRadians(radians.x, radians.y, radians.z)); };
    if (order == SnapOrder::PoseThenFreeze) pose();
    tool.GetComponent<engine::RigidBody>()->SetKinematic(true);
    if (order == SnapOrder::FreezeThenPose) pose();
}

void FinishToolSnap(engine::Component& owner, engine::Routine toolTurn,
                    const engine::Ref<engine::SceneObject>& part, engine::Routine partTurn,
                    const engine::Ref<GameManager>& gameManager) {
    owner.StartRoutine(std::move(toolTurn));
    // The result is dropped on purpose: the call only makes an unset part stop the snap here,
    // before its turn starts.
    part.Get();
    owner.StartRoutine(std::move(partTurn));
    gameManager->AvanzarMision();
    gameManager->DesactivarObjetos();
}

}  // namespace maniobra
