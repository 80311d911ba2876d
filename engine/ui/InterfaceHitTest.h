#pragma once
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiElement.h"

namespace engine {

// Hit-testing of the interface from the elements' own rectangles, with no window: what a click at a point
// of the screen reaches. Only elements that block the pointer (UiElement::blocksPointer), enabled, on an
// active object count; text labels never do. A later element lies over an earlier one (the window draws
// them in creation order).

// The topmost element whose rectangle contains `point` (pixels from the bottom-left corner) on a screen of
// `screenSize` pixels, or empty.
Ref<UiElement> InterfaceElementAt(const Scene& scene, const Vec2& screenSize, const Vec2& point);

// The topmost element under the input's pointer.
Ref<UiElement> InterfaceElementUnderPointer(const Scene& scene, const Input& input);

// The left mouse button went down this frame with the pointer on `element` and nothing above it there.
bool ClickedThisFrame(const UiElement& element, const Input& input);

}  // namespace engine
