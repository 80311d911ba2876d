/*
 * Boards the rider on a stop overlap, seating the rig and setting `playerDentro` before the mover
 * is told to start.
 */
#include "src/train/PlayerVR.h"

#include "engine/core/Engine.h"
#include "src/train/Boarding.h"
#include "src/train/WaypointMoverVr.h"

namespace maniobra {

void PlayerVR::OnStart() { playerDentro = false; }

void PlayerVR::OnOverlapBegin(engine::ContactVolume& other) {
    if (!EntersStop(other, GetEngine().GetLog())) return;
    player->SetParent(&tren.Get(), true);
    // Parented first, so that rig and marker share the train's local space and the marker's local
    // position applies unchanged.
    player->SetLocalPosition(coordenada->LocalPosition());
    locomotionProvider->SetEnabled(false);
    playerDentro = true;
    if (waypointMover) waypointMover->ActivarMovimientoTren();
}

}  // namespace maniobra
