/*
 * Builds the desktop train ride: the station, a trainee body with a camera at eye height, the ride
 * logic, a pause canvas and the passengers. A rider component on the body and a mover component on
 * the train refer to each other, and a game manager refers to both, so each is created before the
 * references to it are stored. All three share the train and its collider. The pause buttons call
 * the manager directly.
 */
#include "scenes/EscenaTrenWindows.h"

#include "engine/physics/CapsuleVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfacePointer.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/TextLabel.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/kit/Station.h"
#include "scenes/menus/MenuPanels.h"
#include "src/train/EscenaTrenGameManagerWindows.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointMoverWindows.h"
#include "src/train/WaypointsWindows.h"
#include "src/train/passengers/PersonController1.h"
#include "src/train/passengers/PersonController2.h"
#include "src/train/passengers/PersonController3.h"
#include "src/train/passengers/PersonController4.h"
#include "src/train/passengers/PersonController5.h"

namespace maniobra {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Any number other than 1 to 4 takes the fifth controller, so no figure is left without one.
void AddPassenger(SceneObject& figure, int group) {
    switch (group) {
        case 1:
            figure.AddComponent<PersonController1>();
            break;
        case 2:
            figure.AddComponent<PersonController2>();
            break;
        case 3:
            figure.AddComponent<PersonController3>();
            break;
        case 4:
            figure.AddComponent<PersonController4>();
            break;
        default:
            figure.AddComponent<PersonController5>();
            break;
    }
}

// The pause canvas: a dimmed screen, the title and the two choices, buttons clicked with the mouse (the
// pointer is free while paused): "Reanudar" resumes, "Volver" puts the rider back on the platform.
SceneObject& AddPauseCanvas(const kit::SceneBuilder& b, EscenaTrenGameManagerWindows& game) {
    // Both buttons play through this one click sound, so it has to exist before they are added.
    SonidoClick& click = menus::AddClickSound(b);
    b.Part("EventSystem", nullptr, Vec3(0.0f)).AddComponent<engine::InterfacePointer>();
    SceneObject& canvas = b.Part("CanvasPausa", nullptr, Vec3(0.0f));
    // Laid out for a screen 720 pixels high, scaled to the window's height.
    canvas.AddComponent<engine::InterfaceScale>();
    // Black at 0.6 opacity leaves 40 percent of the scene's brightness showing behind the menu.
    auto& shade =
        b.Part("Fondo", &canvas, Vec3(0.0f)).AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.6f});
    // Far larger than the layout, which is 1280 by 720 on a 16:9 window, to leave a margin for
    // wider windows.
    shade.size = {4000.0f, 4000.0f};
    // The shade lies over the same area as the buttons; if it took the pointer, it could keep
    // clicks from reaching them.
    shade.blocksPointer = false;
    b.Label("Titulo", &canvas, {0.5f, 0.3f}, 48.0f, "Pausa");
    engine::Button& resume =
        menus::AddScreenButton(b, canvas, "BotonReanudar", "Reanudar", {0.5f, 0.5f}, click);
    resume.onClick.Bind(game, &EscenaTrenGameManagerWindows::ReanudarJuego);
    // Its anchor is 0.12 of the screen's height below the first button's, about 86 pixels in the
    // 720-pixel layout, which keeps the two apart.
    engine::Button& back = menus::AddScreenButton(b, canvas, "BotonVolver", "Volver", {0.5f, 0.62f}, click);
    back.onClick.Bind(game, &EscenaTrenGameManagerWindows::Volver);
    return canvas;
}

}  // namespace

void BuildEscenaTrenWindows(engine::Scene& scene) { BuildEscenaTrenWindows(scene, 20); }

void BuildEscenaTrenWindows(engine::Scene& scene, int passengers) {
    const kit::SceneBuilder b(scene);
    const kit::Palette palette = kit::MakePalette();
    const kit::Station station = kit::AddStation(b, palette);
    auto& route = station.route->AddComponent<WaypointsWindows>();

    // The trainee: a body on the platform facing the train, the main camera at eye height.
    SceneObject& body = b.Part("Jugador", nullptr, kit::kStationRiderStart);
    body.SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    auto& capsule = body.AddComponent<engine::CapsuleVolume>(0.35f, 1.8f);
    // Half of the 1.8 height, which puts the capsule's foot at the body's origin. Centred on the
    // origin instead, it would reach 0.9 below the trainee's feet.
    capsule.center = {0.0f, 0.9f, 0.0f};
    // A kinematic body is moved by code, not by gravity or by pushes from other bodies, so the
    // ride logic decides where the trainee is.
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    // As a child of the body, the camera follows when the body is moved or turned.
    SceneObject& eyes = b.Part("CamaraPrincipal", &body, {0.0f, kit::kStationEyeHeight, 0.0f});
    eyes.AddComponent<engine::Camera>().farPlane = 600.0f;

    // The seat point: aboard, at the seat of the train standing at the station.
    SceneObject& seat = b.Part("PuntoAsiento", nullptr, station.train->TransformPoint(kit::kStationSeat));

    auto& rider = body.AddComponent<PlayerWindows>();
    auto& mover = station.train->AddComponent<WaypointMoverWindows>();
    rider.player = body;
    rider.tren = *station.train;
    // The two spawn fields mean different places: the rider's is this seat aboard, while the
    // mover's and the manager's are the point on the platform. Swapping them would exchange
    // boarding and setting down.
    rider.spawn = seat;
    rider.colliderTren = *station.trainCollider;
    rider.waypointMover = mover;

    mover.waypoints = route;
    mover.player = rider;
    mover.spawn = *station.platformPoint;
    mover.tren = *station.train;
    mover.colliderTren = *station.trainCollider;
    // The turn rate comes from the station kit, so tune it there and not on the component.
    mover.rotationSpeed = kit::kTrainTurnRate;

    SceneObject& manager = b.Part("GameManager", nullptr, Vec3(0.0f));
    // The manager has to exist before the canvas, because the canvas binds its buttons to it; the
    // finished canvas is then stored back in the manager.
    auto& game = manager.AddComponent<EscenaTrenGameManagerWindows>();
    game.player = rider;
    game.tren = *station.train;
    game.WaypointMover = mover;
    game.canvasPausa = AddPauseCanvas(b, game);
    game.spawn = *station.platformPoint;
    game.colliderTren = *station.trainCollider;

    const auto figures = kit::AddPassengerFigures(b, palette, passengers);
    // Groups repeat every five figures: index 7 gives 7 % 5 + 1 = 3, the third controller.
    for (std::size_t i = 0; i < figures.size(); ++i)
        AddPassenger(*figures[i], static_cast<int>(i % 5) + 1);
}

}  // namespace maniobra
