/*
 * Follows one mouse press from button down to release. The element under the pointer at the press
 * is kept in `taken`, so later frames act on it wherever the pointer goes, until the release
 * clears it.
 */
#include "engine/ui/InterfacePointer.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/InterfaceScale.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

bool InWorld(const UiElement& element) {
    if (const auto* b = dynamic_cast<const Button*>(&element)) return b->inWorld;
    if (const auto* s = dynamic_cast<const Slider*>(&element)) return s->inWorld;
    return false;
}

// What a click at `point` reaches on the screen; elements in the scene are the rays'.
UiElement* ScreenElementAt(const Scene& scene, const Vec2& point, const Vec2& screenSize) {
    // An in-world element on top gives null, not the screen element beneath it.
    UiElement* top = InterfaceElementAt(scene, screenSize, point).TryGet();
    return top && !InWorld(*top) ? top : nullptr;
}

}  // namespace

void InterfacePointer::OnFrame() {
    const Input& input = GetEngine().GetInput();
    const Vec2 pointer = input.MousePosition();
    const Vec2 screen = input.ScreenSize();
    if (input.MouseButtonDown(button)) taken = ScreenElementAt(GetScene(), pointer, screen);
    if (auto* slider = dynamic_cast<Slider*>(taken.TryGet()); slider && slider->Usable()) {
        const ScreenRect rect = slider->RectOnScreen(screen, InterfaceScale::Of(GetScene(), screen));
        const float width = rect.max.x - rect.min.x;
        // A rectangle from x 100 to 300 with the pointer at 150 gives fraction 0.25; zero width
        // would divide by zero.
        if (width > 0.0f) slider->SetValue(slider->ValueAt((pointer.x - rect.min.x) / width));
    }
    // Not held without a release event also ends the press, but then nothing is clicked.
    if (input.MouseButtonUp(button) || !input.MouseButtonHeld(button)) {
        auto* pressed = dynamic_cast<Button*>(taken.TryGet());
        if (pressed && input.MouseButtonUp(button) && ScreenElementAt(GetScene(), pointer, screen) == pressed)
            pressed->Click();
        taken = {};
    }
}

}  // namespace engine
