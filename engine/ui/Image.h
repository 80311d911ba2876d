#pragma once
#include "engine/math/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A flat rectangle of the interface in one colour, placed by its UiElement fields.
class Image : public UiElement {
public:
    Image() = default;
    explicit Image(Color color) : color(color) {}

    Color color = Color::White();
};

}  // namespace engine
