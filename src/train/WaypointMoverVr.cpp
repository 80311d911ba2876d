/*
 * Ends the ride in an order that detaches the rider before the train jumps back, so the jump
 * cannot carry it along.
 */
#include "src/train/WaypointMoverVr.h"

#include "src/train/PlayerVR.h"

namespace maniobra {

void WaypointMoverVr::RideEnd() {
    moveSpeed = 0.0f;
    SetRiderDown();
    locomotionProvider->SetEnabled(true);
    tren->SetPosition(coordenadasTren);
    tren->SetRotation(rotacionTren);
}

}  // namespace maniobra
