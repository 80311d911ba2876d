/*
 * Builds the head-mounted train ride: the station with its route, the walking rig with tracked
 * head and hands, the ride logic, and the passengers. Control of the trainee is split between a
 * rider component on the rig's root and a mover component on the train. Each holds a reference to
 * the other, and both hold the same train and the same walk provider, so the two components are
 * created before the fields of either are filled in.
 */
#include "scenes/EscenaTrenVR.h"

#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/xr/ContinuousMoveProvider.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/TrackedHand.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/kit/Station.h"
#include "src/train/PlayerVR.h"
#include "src/train/WaypointMoverVr.h"
#include "src/train/WaypointsVR.h"
#include "src/train/passengers/PersonController1VR.h"
#include "src/train/passengers/PersonController2VR.h"
#include "src/train/passengers/PersonController3VR.h"
#include "src/train/passengers/PersonController4VR.h"
#include "src/train/passengers/PersonController5VR.h"

namespace maniobra {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Groups 1 to 4 pick their own controller and any other number falls to the fifth, so a group
// outside 1 to 5 still yields a passenger with a controller.
void AddPassenger(SceneObject& figure, int group) {
    switch (group) {
        case 1:
            figure.AddComponent<PersonController1VR>();
            break;
        case 2:
            figure.AddComponent<PersonController2VR>();
            break;
        case 3:
            figure.AddComponent<PersonController3VR>();
            break;
        case 4:
            figure.AddComponent<PersonController4VR>();
            break;
        default:
            figure.AddComponent<PersonController5VR>();
            break;
    }
}

}  // namespace

void BuildEscenaTrenVR(engine::Scene& scene) { BuildEscenaTrenVR(scene, 20); }

void BuildEscenaTrenVR(engine::Scene& scene, int passengers) {
    const kit::SceneBuilder b(scene);
    const kit::Palette palette = kit::MakePalette();
    const kit::Station station = kit::AddStation(b, palette);
    auto& route = station.route->AddComponent<WaypointsVR>();

    // The rig: its root on the platform facing the train, walked by the left thumbstick; the head's main
    // camera and the two hands follow the tracked devices. The root walks as a body that the station's
    // solids and the standing train stop, and meets the stop.
    SceneObject& root = b.Part("Jugador", nullptr, kit::kStationRiderStart);
    // The camera and hands are children of the root, so this half turn carries them along: the
    // left hand's local offset of (-0.25, 0.35) in x and z becomes (0.25, -0.35) in the scene.
    root.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    // The head sits on this body's axis, so rays must pass through the body or one cast from the
    // head could stop at the trainee's own shape.
    root.AddComponent<engine::CharacterController>(0.3f, 1.8f).hitByRays = false;
    SceneObject& head = b.Part("CamaraPrincipal", &root, {0.0f, kit::kStationEyeHeight, 0.0f});
    head.AddComponent<engine::Camera>().farPlane = 600.0f;
    head.AddComponent<engine::HeadTrackingDriver>();
    auto& walk = root.AddComponent<engine::ContinuousMoveProvider>();
    walk.moveX.name = "LeftThumbstickX";
    walk.moveY.name = "LeftThumbstickY";
    walk.moveSpeed = 2.0f;
    walk.head = head;
    // Each tuple gives the object's name, the side that begins the device name ("Left" becomes
    // "LeftHand") and the sideways offset. The side is a plain character pointer, hence the
    // std::string before the join.
    for (const auto& [name, side, x] :
         {std::tuple{"ManoIzquierda", "Left", -0.25f}, std::tuple{"ManoDerecha", "Right", 0.25f}}) {
        SceneObject& hand = b.Part(name, &root, {x, 1.0f, 0.35f});
        hand.AddComponent<engine::TrackedHand>().device.name = std::string(side) + "Hand";
        kit::SceneBuilder::Look(hand, engine::MeshShape::Sphere, Vec3(0.1f), palette.hand);
    }

    auto& rider = root.AddComponent<PlayerVR>();
    auto& mover = station.train->AddComponent<WaypointMoverVr>();
    rider.player = root;
    rider.tren = *station.train;
    rider.coordenada = *station.seat;
    rider.locomotionProvider = walk;
    rider.waypointMover = mover;
    rider.parada = *station.stop;

    // The walk provider is the one the rider also holds, so a change that either makes to it
    // affects the other.
    mover.waypoints = route;
    mover.player = rider;
    mover.tren = *station.train;
    mover.spawn = *station.platformPoint;
    mover.locomotionProvider = walk;

    const auto figures = kit::AddPassengerFigures(b, palette, passengers);
    // The remainder deals the groups out in turn: figures 0 to 4 get groups 1 to 5, and figure 5
    // starts again at group 1. An empty list adds nothing.
    for (std::size_t i = 0; i < figures.size(); ++i)
        AddPassenger(*figures[i], static_cast<int>(i % 5) + 1);
}

}  // namespace maniobra
