#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// A line of interface text (rich-text tags allowed). Placed on screen by `anchor`: fractions of the
// screen's width and height from its top-left corner.
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text(std::move(text)) {}

    std::string text;
    Color color = Color::White();
    float fontSize = 24.0f;
    Vec2 anchor{0.5f, 0.05f};
    // When set, the label is centred over this object's position as the main camera sees it (a label in
    // the scene, such as a panel's or a button's), not hidden by what stands in front, and not drawn while
    // the point is behind the camera; `anchor` is then not used.
    Ref<SceneObject> worldAnchor;
};

}  // namespace engine
