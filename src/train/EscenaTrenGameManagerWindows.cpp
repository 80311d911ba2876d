/*
 * Switches the scene between running and paused, and undoes a ride on request. `OnStart` records
 * the poses that `Volver` restores, so it must have run before any return.
 */
#include "src/train/EscenaTrenGameManagerWindows.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "src/train/PlayerWindows.h"
#include "src/train/WaypointMoverWindows.h"

namespace maniobra {

void EscenaTrenGameManagerWindows::OnStart() {
    canvasPausa->SetActive(false);
    engine::Input& input = GetEngine().GetInput();
    input.SetCursorVisible(false);
    input.SetCursorLocked(true);
    coordenadasTren = tren->Position();
    rotacionTren = tren->Rotation();
    coordenadasParada = spawn->Position();
}

void EscenaTrenGameManagerWindows::Pause() {
    if (!GetEngine().GetInput().KeyDown(engine::Key::Escape)) return;
    // The old state is kept because the flag flips before the branch: Escape while running stores
    // false, sets true and pauses.
    const bool wasPaused = juegoPausado;
    juegoPausado = !juegoPausado;
    if (wasPaused)
        ReanudarJuego();
    else
        PausarJuego();
}

void EscenaTrenGameManagerWindows::PausarJuego() {
    GetEngine().SetTimeScale(0.0f);
    engine::Input& input = GetEngine().GetInput();
    input.SetCursorVisible(true);
    input.SetCursorLocked(false);
    canvasPausa->SetActive(true);
}

void EscenaTrenGameManagerWindows::ReanudarJuego() {
    canvasPausa->SetActive(false);
    GetEngine().SetTimeScale(1.0f);
    engine::Input& input = GetEngine().GetInput();
    input.SetCursorVisible(false);
    input.SetCursorLocked(true);
}

void EscenaTrenGameManagerWindows::Volver() {
    tren->SetPosition(coordenadasTren);
    tren->SetRotation(rotacionTren);
    engine::SceneObject& rider = player->Object();
    // Detached first: without a parent the local position is the world position, which is what
    // `coordenadasParada` holds.
    rider.SetParent(nullptr, true);
    rider.SetLocalPosition(coordenadasParada);
    player->playerDentro = false;
    player->poderMoverse = true;
    WaypointMover->ResetearMovimientoTren();
    // Without this, a return made during a pause would leave the time scale at 0 and the flag set.
    if (juegoPausado) {
        ReanudarJuego();
        juegoPausado = false;
    }
    // Counterpart of the boarding step that switches the train's collider off.
    colliderTren->SetActive(true);
}

}  // namespace maniobra
