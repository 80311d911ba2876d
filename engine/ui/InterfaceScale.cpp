/*
 * Derives one interface scale from the screen's height.
 */
#include "engine/ui/InterfaceScale.h"

#include "engine/scene/Scene.h"

namespace engine {

float InterfaceScale::Factor(const Vec2& screenSize) const {
    // A height of 1080 against 720 gives 1.5; a height of zero or less on either side gives 1.
    return referenceHeight > 0.0f && screenSize.y > 0.0f ? screenSize.y / referenceHeight : 1.0f;
}

float InterfaceScale::Of(const Scene& scene, const Vec2& screenSize) {
    for (const InterfaceScale* scale : scene.ComponentsOf<InterfaceScale>()) {
        if (scale->ActiveAndEnabled() && !scale->Object().DestroyPending()) return scale->Factor(screenSize);
    }
    return 1.0f;
}

}  // namespace engine
