#include "src/maneuver_desktop/interactables/Interactable.h"

namespace maniobra {

void Interactable::BaseInteract() { Interact(); }

// The base behaviour, which a subclass may call: nothing.
void Interactable::Interact() {}

}  // namespace maniobra
