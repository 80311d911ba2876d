#pragma once
#include "src/maneuver_desktop/interactables/Interactable.h"

namespace maniobra {

// Marker of an interlock key.
class Key : public Interactable {
protected:
    // Logs the key's object name followed by " recogida".
    void Interact() override;
};

}  // namespace maniobra
