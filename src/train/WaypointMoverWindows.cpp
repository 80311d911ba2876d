/*
 * Ends the desktop ride: the rider is detached first, then the train returns to its start pose,
 * and its collider comes back last.
 */
#include "src/train/WaypointMoverWindows.h"

#include "src/train/PlayerWindows.h"

namespace maniobra {

void WaypointMoverWindows::RideEnd() {
    moveSpeed = 0.0f;
    SetRiderDown();
    player->poderMoverse = true;
    tren->SetPosition(coordenadasTren);
    tren->SetRotation(rotacionTren);
    colliderTren->SetActive(true);
}

}  // namespace maniobra
