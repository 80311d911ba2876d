#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

class PlayerWindows;
class WaypointMoverWindows;

// The desktop train scene around the ride. At start it hides the pause canvas, hides and locks the
// cursor and remembers the train's start pose and the platform point. Every frame (also while paused,
// when the frame time is 0) an Escape press toggles the pause: time scale 0, a free visible cursor and
// the canvas, or back. `Volver` puts the train and the rider back and resets the route, resuming the
// scene if it was paused.
class EscenaTrenGameManagerWindows : public engine::Component {
public:
    bool juegoPausado = false;
    engine::Ref<PlayerWindows> player;
    engine::Ref<engine::SceneObject> tren;
    engine::Ref<WaypointMoverWindows> WaypointMover;
    engine::Ref<engine::SceneObject> canvasPausa;
    // The platform point, the same as the mover's.
    engine::Ref<engine::SceneObject> spawn;
    engine::Ref<engine::SceneObject> colliderTren;
    // Nothing reads it.
    engine::Ref<engine::SceneObject> player2;
    // Remembered when the scene starts.
    engine::Vec3 coordenadasTren{0.0f};
    engine::Quat rotacionTren = engine::Identity();
    engine::Vec3 coordenadasParada{0.0f};

    void OnStart() override;
    void OnFrame() override { Pause(); }

    // Toggles the pause on an Escape press.
    void Pause();
    // The paused look; neither changes `juegoPausado`.
    void PausarJuego();
    void ReanudarJuego();
    // The rider back on the platform, the train at its start pose and the route from its first waypoint.
    void Volver();
};

}  // namespace maniobra
