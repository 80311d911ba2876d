#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace maniobra {

// Base of the markers that something could interact with; no code of the exercise calls it.
class Interactable : public engine::Component {
public:
    std::string promptMessage;

    // Calls Interact().
    void BaseInteract();

protected:
    virtual void Interact() = 0;
};

}  // namespace maniobra
