/*
 * Reads input each frame for walking and looking, and boards the train on a stop overlap.
 * `poderMoverse` gates walking alone, so the rider can still look around during the ride.
 * `playerDentro` is the flag the train mover polls before moving, so boarding sets it before
 * starting the train.
 */
#include "src/train/PlayerWindows.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "src/train/Boarding.h"
#include "src/train/WaypointMoverWindows.h"

namespace maniobra {

void PlayerWindows::OnCreate() { cam = engine::Camera::Main(GetScene()); }

void PlayerWindows::OnStart() {
    playerDentro = false;
    rb = Object().GetComponent<engine::RigidBody>();
    poderMoverse = true;
    coordenadasTren = spawn->Position();
}

void PlayerWindows::OnFrame() {
    Move();
    Rotate();
}

void PlayerWindows::Move() {
    if (!poderMoverse) return;
    const engine::Input& input = GetEngine().GetInput();
    const float h = input.Axis("Horizontal");
    const float v = input.Axis("Vertical");
    if (h == 0.0f && v == 0.0f) return;
    const engine::SceneObject& body = Object();
    // Full forward over a 0.02 s frame moves the body 15 * 0.02 = 0.3 units.
    rb->MovePosition(body.Position() +
                     (body.Forward() * v + body.Right() * h) * speed * GetEngine().FrameTime());
}

void PlayerWindows::Rotate() {
    const engine::Input& input = GetEngine().GetInput();
    const float dt = GetEngine().FrameTime();
    Object().Rotate(engine::Vec3(0.0f, static_cast<float>(sensitivity) * dt * input.Axis("Mouse X"), 0.0f));
    // The pitch accumulates in a field so that it can be clamped in plain degrees. An axis value
    // of 0.1 over 0.02 s lowers it by 0.1 * 200 * 0.02 = 0.4.
    camRotation.x -= input.Axis("Mouse Y") * static_cast<float>(sensitivity) * dt;
    if (camRotation.x < static_cast<float>(minAngle)) camRotation.x = static_cast<float>(minAngle);
    if (camRotation.x > static_cast<float>(maxAngle)) camRotation.x = static_cast<float>(maxAngle);
    cam->Object().SetLocalRotation(engine::Euler(camRotation));
}

void PlayerWindows::OnOverlapBegin(engine::ContactVolume& other) {
    if (!EntersStop(other, GetEngine().GetLog())) return;
    // Placed before parenting, unlike in `PlayerVR`: the stored point is a world position, which
    // serves as a local one while the body has no parent.
    player->SetLocalPosition(coordenadasTren);
    player->SetParent(&tren.Get(), true);
    playerDentro = true;
    poderMoverse = false;
    colliderTren->SetActive(false);
    if (waypointMover) waypointMover->ActivarMovimientoTren();
}

}  // namespace maniobra
