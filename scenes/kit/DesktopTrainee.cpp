#include "scenes/kit/DesktopTrainee.h"

#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "src/maneuver_desktop/CameraMovement.h"
#include "src/maneuver_desktop/FirstPersonController.h"
#include "src/maneuver_desktop/OutlineSelection.h"

namespace maniobra::kit {

namespace {

constexpr float kEyeHeight = 1.65f;
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
constexpr float kWalkingSpeed = 3.0f;
// Degrees of turn per unit of the mouse axes per second of frame time.
constexpr float kLookSensitivity = 100.0f;

}  // namespace

DesktopTrainee AddDesktopTrainee(const SceneBuilder& b, const engine::Vec3& position) {
    DesktopTrainee trainee;
    engine::SceneObject& body = b.Part("Jugador", nullptr, position);
    body.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    auto& character = body.AddComponent<engine::CharacterController>(kBodyRadius, kBodyHeight);
    // The pointer ray starts inside the body; the body does not stop it.
    character.hitByRays = false;
    body.AddComponent<FirstPersonController>().movementSpeed = kWalkingSpeed;
    trainee.body = &body;

    engine::SceneObject& eye = b.Part("CamaraJugador", &body, {0.0f, kEyeHeight, 0.0f});
    eye.AddComponent<engine::Camera>();
    auto& look = eye.AddComponent<CameraMovement>();
    look.camTransform = body;
    look.sensitivity = kLookSensitivity;
    eye.AddComponent<OutlineSelection>();
    trainee.eye = &eye;
    return trainee;
}

}  // namespace maniobra::kit
