#include "engine/ui/PointerOverInterface.h"

#include "engine/ui/InterfaceScale.h"
#include "engine/ui/UiElement.h"

namespace engine {

bool IsPointerOverInterface(const Scene& scene, const Input& input) {
    if (const std::optional<bool> answer = input.PointerOverInterface()) return *answer;
    const float scale = InterfaceScale::Of(scene, input.ScreenSize());
    for (const Component* c : scene.AllComponents()) {
        const auto* element = dynamic_cast<const UiElement*>(c);
        const bool counts =
            element && element->blocksPointer && element->ActiveAndEnabled() && !c->Object().DestroyPending();
        if (!counts) continue;
        if (element->RectOnScreen(input.ScreenSize(), scale).Contains(input.MousePosition())) return true;
    }
    return false;
}

}  // namespace engine
