/*
 * Clears the ray flag in each frame that finds the interaction flag set, and otherwise leaves it
 * alone.
 */
#include "src/maneuver_desktop/interactables/MachineController.h"

namespace maniobra {

void MachineController::OnCreate() { interactedWithPlayer = false; }

void MachineController::OnFrame() {
    if (interactedWithPlayer) hitByRaycast = false;
}

}  // namespace maniobra
