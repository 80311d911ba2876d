/*
 * Finds which interface element a screen point reaches by testing rectangles computed with the
 * scene's current scale, and builds the pointer and click queries on that one search.
 */
#include "engine/ui/InterfaceHitTest.h"

#include "engine/ui/InterfaceScale.h"

namespace engine {

Ref<UiElement> InterfaceElementAt(const Scene& scene, const Vec2& screenSize, const Vec2& point) {
    const ComponentsOfType<UiElement> elements = scene.ComponentsOf<UiElement>();
    const float scale = InterfaceScale::Of(scene, screenSize);
    // Runs backwards so that the first hit is the topmost; testing before decrementing keeps the
    // unsigned index valid, even for an empty list.
    for (std::size_t i = elements.size(); i-- > 0;) {
        UiElement* element = elements[i];
        if (!element->blocksPointer || !element->ActiveAndEnabled() || element->Object().DestroyPending())
            continue;
        if (element->RectOnScreen(screenSize, scale).Contains(point)) return Ref<UiElement>(element);
    }
    return {};
}

Ref<UiElement> InterfaceElementUnderPointer(const Scene& scene, const Input& input) {
    return InterfaceElementAt(scene, input.ScreenSize(), input.MousePosition());
}

bool ClickedThisFrame(const UiElement& element, const Input& input) {
    if (!input.MouseButtonDown(MouseButton::Left)) return false;
    return InterfaceElementUnderPointer(element.GetScene(), input) == &element;
}

}  // namespace engine
