/*
 * Rewrites the camera's pitch whole from a stored angle each frame, while yaw accumulates in the
 * rotation of camTransform.
 */
#include "src/maneuver_desktop/CameraMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

void CameraMovement::OnFrame() {
    const engine::Input& input = GetEngine().GetInput();
    const float mouseX = input.Axis("Mouse X");
    const float mouseY = input.Axis("Mouse Y");
    const float dt = GetEngine().FrameTime();
    // The clamped sum is what gets stored, so pushing past a limit builds up no excess.
    camRotation = std::clamp(camRotation - mouseY * dt * sensitivity, -90.0f, 90.0f);
    Object().SetLocalRotation(engine::Euler(camRotation, 0.0f, 0.0f));
    camTransform->Rotate({0.0f, mouseX * dt * sensitivity, 0.0f});
}

}  // namespace maniobra
