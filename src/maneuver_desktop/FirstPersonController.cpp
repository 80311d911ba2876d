/*
 * Walks the trainee's body from two input axes and, once at the start, removes contacts between
 * that body and the tools. The start hook also fetches the character controller that each frame
 * then uses, so it has to run before the first frame.
 */
#include "src/maneuver_desktop/FirstPersonController.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace maniobra {

void FirstPersonController::OnStart() {
    const auto tools = GetScene().FindAllWithTag("Item");
    engine::ContactVolume& own = Object().GetComponent<engine::ContactVolume>().Get();
    for (engine::SceneObject* tool : tools) {
        // A tool without a contact volume has nothing to ignore and is skipped.
        if (auto volume = tool->GetComponent<engine::ContactVolume>()) {
            Physics(GetEngine()).IgnoreContacts(own, *volume);
        }
    }
    characterController = Object().GetComponent<engine::CharacterController>();
}

void FirstPersonController::OnFrame() {
    const engine::Input& input = GetEngine().GetInput();
    horizontal = input.Axis("Horizontal");
    vertical = input.Axis("Vertical");
    const engine::SceneObject& body = Object();
    // Axes of 1 and 1 at a speed of 2 give a velocity about 2.83 long, since the two directions
    // are perpendicular.
    const engine::Vec3 velocity = movementSpeed * (body.Right() * horizontal + body.Forward() * vertical);
    characterController->SimpleMove(velocity);
}

}  // namespace maniobra
