/*
 * Clears the base's flag at the start, so no earlier switching carries over.
 */
#include "src/maneuver_desktop/interactables/LowTension.h"

namespace maniobra {

void LowTension::OnStart() { power = false; }

}  // namespace maniobra
