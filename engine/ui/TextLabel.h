#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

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
};

}  // namespace engine
