/*
 * Prefers the window toolkit's answer when the input holds one, and otherwise hit-tests the
 * elements' own rectangles.
 */
#include "engine/ui/PointerOverInterface.h"

#include "engine/ui/InterfaceHitTest.h"

namespace engine {

bool IsPointerOverInterface(const Scene& scene, const Input& input) {
    if (const std::optional<bool> answer = input.PointerOverInterface()) return *answer;
    return static_cast<bool>(InterfaceElementUnderPointer(scene, input));
}

}  // namespace engine
