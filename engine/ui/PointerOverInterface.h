#pragma once
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace engine {

// Whether the pointer (Input's mouse position) lies inside the rectangle of an interface element of the
// scene that blocks the pointer (UiElement::blocksPointer) and is enabled on an active object. Text labels
// do not count. In a window, the window's interface toolkit answers instead (Input::PointerOverInterface),
// from the elements it drew.
bool IsPointerOverInterface(const Scene& scene, const Input& input);

}  // namespace engine
