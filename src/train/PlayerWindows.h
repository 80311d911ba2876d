#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

class WaypointMoverWindows;

// The desktop rider, on the trainee's body (its own rigid body; the main camera is its child). It walks
// with the raw "Horizontal" and "Vertical" axes through its rigid body at `speed` (not normalised, so a
// diagonal is about 1.414 times as fast), turns with "Mouse X" and pitches the camera with "Mouse Y"
// within [minAngle, maxAngle], all over the frame time. When its contact volume enters the stop (tagged
// "Parada") it boards: "hi", the seat point, a child of the train, no walking, no train collider, and the
// train starts.
class PlayerWindows : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;
    // Scene units per second.
    float speed = 15.0f;
    // The camera's local angles, degrees; only the pitch changes.
    engine::Vec3 camRotation{0.0f};
    engine::Ref<engine::Camera> cam;
    // Degrees; the mouse-look factor in degrees per second per unit of the axis.
    int minAngle = -30;
    int maxAngle = 45;
    int sensitivity = 200;
    bool playerDentro = false;
    bool poderMoverse = false;
    // The body that boarding seats: the object this component is on.
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> tren;
    // The seat point, aboard the train standing at its start pose.
    engine::Ref<engine::SceneObject> spawn;
    engine::Ref<engine::SceneObject> colliderTren;
    // May be left unset: boarding then seats the rider without starting the train.
    engine::Ref<WaypointMoverWindows> waypointMover;
    // The seat point's world position when the scene starts.
    engine::Vec3 coordenadasTren{0.0f};

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    void Move();
    void Rotate();
};

}  // namespace maniobra
