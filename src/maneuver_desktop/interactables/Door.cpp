/*
 * Resets the door's flag at the start, so the first toggle opens it.
 */
#include "src/maneuver_desktop/interactables/Door.h"

namespace maniobra {

void Door::OnStart() { estado = true; }

}  // namespace maniobra
