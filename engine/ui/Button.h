#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A push button: clicking it raises `onClick`, whose bound operations run in order through the guard.
// On the screen (the default) it is a rectangle placed by its UiElement fields with `label` centred in
// it, clicked with the mouse (InterfacePointer). In the scene (`inWorld`) it is its object's look and
// contact volume, pressed by a hand's ray and trigger (RayPress); the window then draws only its label,
// over the object's position. A button that is not `interactable`, disabled or on an inactive object does
// nothing.
class Button : public UiElement {
public:
    std::string label;
    Color color{0.16f, 0.22f, 0.32f, 0.92f};
    Color labelColor = Color::White();
    float fontSize = 24.0f;
    bool interactable = true;
    bool inWorld = false;
    Event<> onClick;

    // Raises onClick if the button can be used now; true if it did.
    bool Click();
    bool Usable() const { return interactable && ActiveAndEnabled(); }
};

}  // namespace engine
