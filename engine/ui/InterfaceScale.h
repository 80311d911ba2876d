#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// Scales a scene's interface with the screen's height: the sizes of its elements and the font sizes of
// its text labels are pixels of a screen `referenceHeight` pixels high, and grow and shrink with the
// real screen's height (anchors are fractions of the screen already), so the interface looks the same at
// every 16:9 size. Without one a scene's interface is in the screen's own pixels.
class InterfaceScale : public Component {
public:
    float referenceHeight = 720.0f;

    // Screen pixels per interface pixel on a screen of `screenSize` pixels.
    float Factor(const Vec2& screenSize) const;
    // The factor of the scene's first active, enabled InterfaceScale; 1 without one.
    static float Of(const Scene& scene, const Vec2& screenSize);
};

}  // namespace engine
