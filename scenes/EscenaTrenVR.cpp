#include "scenes/EscenaTrenVR.h"

#include <string>

#include "engine/physics/CapsuleVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/xr/ContinuousMoveProvider.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/TrackedHand.h"
#include "scenes/TrainStation.h"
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
    const train::Station station = train::BuildStation(scene);
    auto& route = station.route->AddComponent<WaypointsVR>();

    // The rig: its root on the platform facing the train, walked by the left thumbstick; the head's main
    // camera and the two hands follow the tracked devices. The root's trigger meets the stop.
    SceneObject& root = scene.CreateObject("Jugador");
    root.SetPosition(train::kRiderStart);
    root.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    auto& reach = root.AddComponent<engine::CapsuleVolume>(0.3f, 1.8f);
    reach.center = {0.0f, 0.9f, 0.0f};
    reach.isTrigger = true;
    reach.hitByRays = false;
    SceneObject& head = scene.CreateObject("CamaraPrincipal", &root);
    head.SetLocalPosition({0.0f, train::kEyeHeight, 0.0f});
    head.AddComponent<engine::Camera>().farPlane = 600.0f;
    head.AddComponent<engine::HeadTrackingDriver>();
    auto& walk = root.AddComponent<engine::ContinuousMoveProvider>();
    walk.moveX.name = "LeftThumbstickX";
    walk.moveY.name = "LeftThumbstickY";
    walk.moveSpeed = 2.0f;
    walk.head = head;
    const auto handLook = engine::MakeMaterial("Mano", {0.9f, 0.75f, 0.6f, 1});
    for (const auto& [name, side, x] :
         {std::tuple{"ManoIzquierda", "Left", -0.25f}, std::tuple{"ManoDerecha", "Right", 0.25f}}) {
        SceneObject& hand = scene.CreateObject(name, &root);
        hand.SetLocalPosition({x, 1.0f, 0.35f});
        hand.AddComponent<engine::TrackedHand>().device.name = std::string(side) + "Hand";
        hand.AddComponent<engine::Renderer>(engine::MeshShape::Sphere, Vec3(0.1f), handLook);
    }

    auto& rider = root.AddComponent<PlayerVR>();
    auto& mover = station.train->AddComponent<WaypointMoverVr>();
    rider.player = root;
    rider.tren = *station.train;
    rider.coordenada = *station.seat;
    rider.locomotionProvider = walk;
    rider.waypointMover = mover;
    rider.parada = *station.stop;

    mover.waypoints = route;
    mover.player = rider;
    mover.tren = *station.train;
    mover.spawn = *station.platformPoint;
    mover.locomotionProvider = walk;

    const auto figures = train::AddPassengerFigures(scene, passengers);
    for (std::size_t i = 0; i < figures.size(); ++i)
        AddPassenger(*figures[i], static_cast<int>(i % 5) + 1);
}

}  // namespace maniobra
