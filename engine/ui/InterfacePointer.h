#pragma once
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

// The scene's mouse for the on-screen interface (one per scene that has buttons or sliders, as the
// scene places it). Each frame: when the left button goes down, the topmost element under the pointer
// that blocks it is taken (InterfaceElementAt: later elements lie over earlier ones, so an image over a
// button hides it); a
// button taken is clicked when the button comes up over it again; a slider taken follows the pointer's x
// across its rectangle while the button is held. Elements in the scene (`inWorld`) are the rays' (RayPress).
class InterfacePointer : public Component {
public:
    MouseButton button = MouseButton::Left;

    void OnFrame() override;

private:
    Ref<UiElement> taken;
};

}  // namespace engine
