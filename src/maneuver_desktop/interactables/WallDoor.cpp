/*
 * Resets the wall door's flag at the start, so the first toggle opens it.
 */
#include "src/maneuver_desktop/interactables/WallDoor.h"

namespace maniobra {

void WallDoor::OnStart() { estado = true; }

}  // namespace maniobra
